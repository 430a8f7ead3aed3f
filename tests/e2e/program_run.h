#pragma once
// The real program, run the way a player runs it but fenced in: its own
// temporary HOME, XDG folders and working folder, a copy of the program's
// folder (so that its record file is the test's own), its output collected in
// a file.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kirrik::e2e {

class Sandbox {
 public:
  // A fresh tree under the system's temporary folder: home/ (HOME, with the
  // XDG folders at their defaults below it), runtime/ (XDG_RUNTIME_DIR),
  // work/ (the working folder) and program/.
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path home() const { return root_ / "home"; }
  std::filesystem::path work() const { return root_ / "work"; }
  std::filesystem::path programFolder() const { return root_ / "program"; }

  // Copies the executable and the data folder's contents into program/ and
  // returns the copy's executable.
  std::filesystem::path copyProgram(const std::filesystem::path& executable,
                                    const std::filesystem::path& dataFolder) const;

  // The environment of a program on `display`: the sandbox's folders, a
  // UTF-8 locale, no sound device, a scale of 1, no web browser, and the
  // sanitizers' options when the test has them.
  std::vector<std::string> environment(const std::string& display) const;

 private:
  std::filesystem::path root_;
};

// How a process ended.
struct Ending {
  int exitCode = -1;  // when it exited
  int signal = 0;     // when a signal ended it
  std::string describe() const;
};

class ProgramProcess {
 public:
  // Starts `executable` in `workFolder` with exactly `environment`, its
  // standard output and error appended to `output`.
  ProgramProcess(const std::filesystem::path& executable, const std::filesystem::path& workFolder,
                 const std::vector<std::string>& environment, const std::filesystem::path& output);
  // Kills the program if it still runs.
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  pid_t pid() const { return pid_; }
  // How it ended, once it has; never waits.
  std::optional<Ending> ending();
  bool running() { return !ending().has_value(); }
  // Waits up to `limit` for it to end.
  std::optional<Ending> waitForEnd(std::chrono::milliseconds limit);
  void signal(int number) const;

 private:
  pid_t pid_ = -1;
  std::optional<Ending> ending_;
};

}  // namespace kirrik::e2e
