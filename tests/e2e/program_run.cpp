/*
 * Sandbox builds one temporary tree per instance and hands out its folders and an environment
 * list; ProgramProcess forks, sets the child's output, working folder and signals, and execs the
 * program with exactly that environment. ending() reaps the child once without blocking and keeps
 * the result, so running() and waitForEnd() can ask repeatedly; waitForEnd polls through waitFor.
 */
#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "tests/e2e/x_server.h"

namespace kirrik::e2e {

namespace fs = std::filesystem;

Sandbox::Sandbox() {
  // Together with the process id this names each sandbox apart, e.g. kirrik-e2e-4321-0 then
  // kirrik-e2e-4321-1; the counter is atomic so sandboxes made on different threads still differ.
  static std::atomic<unsigned> made{0};
  root_ = fs::temp_directory_path() /
          ("kirrik-e2e-" + std::to_string(getpid()) + "-" + std::to_string(made++));
  // Clears a tree left by an earlier process that had the same id, so the folders start empty.
  fs::remove_all(root_);
  for (const char* folder : {"home", "runtime", "work", "program"}) {
    fs::create_directories(root_ / folder);
  }
  // XDG_RUNTIME_DIR is expected to be reachable by its owner alone (mode 0700).
  fs::permissions(root_ / "runtime", fs::perms::owner_all);
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

fs::path Sandbox::copyProgram(const fs::path& executable, const fs::path& dataFolder) const {
  const fs::path copy = programFolder() / executable.filename();
  fs::copy_file(executable, copy, fs::copy_options::overwrite_existing);
  // With a folder as source, recursive copies the data folder's contents into program/, beside the
  // executable, not the folder itself.
  fs::copy(dataFolder, programFolder(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return copy;
}

std::vector<std::string> Sandbox::environment(const std::string& display) const {
  // Falls back to /usr/bin:/bin when the test itself has no PATH.
  const char* path = std::getenv("PATH");
  std::vector<std::string> environment{
      "DISPLAY=" + display, "HOME=" + home().string(),
      "XDG_RUNTIME_DIR=" + (root_ / "runtime").string(),
      "PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"), "LANG=C.UTF-8",
      // The help and web buttons start xdg-open, which then opens nothing.
      "BROWSER=true", "SDL_AUDIODRIVER=dummy", "KIRRIK_SCALE=1"};
  // A sanitizer build of the program reads its options (suppressions) from
  // the test's own environment.
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name))
      environment.push_back(name + ("=" + std::string(value)));
  }
  return environment;
}

std::string Ending::describe() const {
  return signal != 0 ? "ended by signal " + std::to_string(signal)
                     : "exited with status " + std::to_string(exitCode);
}

ProgramProcess::ProgramProcess(const fs::path& executable, const fs::path& workFolder,
                               const std::vector<std::string>& environment,
                               const fs::path& output) {
  // The pointers point into `environment`'s strings, which live on through fork and execve; the
  // array is built before forking and ends with the null execve needs.
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  const std::string program = executable.string();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // Appending lets several runs and the test's own commands share one log file.
    const int log = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(log, 1);
    dup2(log, 2);
    // Status 126 means the working folder could not be entered and 127 (below) that execve failed,
    // so Ending::describe tells the two apart from the program's own exits.
    if (chdir(workFolder.c_str()) != 0) _exit(126);
    // The program starts as from a desktop, with every ending signal at its
    // default: a test run started in the background of a shell inherits
    // SIGINT and SIGQUIT ignored, which would keep the signal tests from
    // reaching it.
    for (const int number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) std::signal(number, SIG_DFL);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
}

ProgramProcess::~ProgramProcess() {
  if (running()) {
    // The child is reaped after the kill, so it does not stay behind as a zombie.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<Ending> ProgramProcess::ending() {
  // The child can be reaped only once: a second waitpid on it would fail, so the first result is
  // kept and returned ever after.
  if (ending_) return ending_;
  int status = 0;
  // With WNOHANG waitpid returns 0 while the child still runs, so this returns nothing then.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  Ending end;
  // Only one of the two is set: a signal ending leaves exitCode at -1, an exit leaves signal at 0.
  if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  ending_ = end;
  return ending_;
}

std::optional<Ending> ProgramProcess::waitForEnd(std::chrono::milliseconds limit) {
  // Polls every 50 ms; when the limit passes first, ending() returns nothing.
  waitFor([this] { return !running(); }, limit);
  return ending();
}

void ProgramProcess::signal(int number) const { kill(pid_, number); }

}  // namespace kirrik::e2e
