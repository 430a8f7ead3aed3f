#include "platform/shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "platform/signals.h"

namespace kirrik {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/bin:/bin";
  while (!folders.empty()) {
    const std::size_t end = folders.find(':');
    const std::filesystem::path candidate =
        std::filesystem::path(std::string(folders.substr(0, end))) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    if (end == std::string_view::npos) break;
    folders.remove_prefix(end + 1);
  }
  return false;
}

// How long a launch may take to give its verdict before it counts as open.
constexpr int kVerdictMilliseconds = 2500;

// Starts the program and waits a moment for its verdict: xdg-open hands the
// document to an application and ends, with status 0 only when it found one
// (without a browser it fails within a fraction of a second). One still
// running after the moment runs the application itself (xdg-open's generic
// way waits for the browser): that counts as opened, and a thread of its own
// reaps it when it ends, so that it is nobody's zombie.
bool launchAndWatch(const std::vector<std::string>& arguments) {
  if (arguments.empty() || !onPath(arguments[0].c_str())) return false;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    // The program gets no descriptor of ours but the standard three.
    close_range(3, ~0U, 0);
    // Ignored signals would stay ignored in the program: it gets the usual.
    restoreDefaultSignals();
    execvp(argv[0], argv.data());
    _exit(127);
  }
  for (int waited = 0; waited < kVerdictMilliseconds; waited += 20) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0 && errno != EINTR) return false;
    usleep(20'000);
  }
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

constexpr const char* kNoLauncher = "xdg-open found no application for it, or could not be started";

Launcher& launcher() {
  static Launcher current = launchAndWatch;
  return current;
}

}  // namespace

bool isWebAddress(std::string_view address) {
  std::string_view rest;
  if (startsWithNoCase(address, "http://")) {
    rest = address.substr(7);
  } else if (startsWithNoCase(address, "https://")) {
    rest = address.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || address.size() > 2048) return false;
  for (const char c : address) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return false;
  }
  return true;
}

std::optional<std::string> openDocument(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  if (error || !std::filesystem::exists(absolute, error)) {
    return "the file " + file.string() + " does not exist";
  }
  if (!launcher()({"xdg-open", absolute.string()})) return kNoLauncher;
  return std::nullopt;
}

std::optional<std::string> openWebAddress(std::string_view address) {
  if (!isWebAddress(address)) return "\"" + std::string(address) + "\" is not a web address";
  if (!launcher()({"xdg-open", std::string(address)})) return kNoLauncher;
  return std::nullopt;
}

void setLauncher(Launcher replacement) {
  launcher() = replacement ? std::move(replacement) : Launcher(launchAndWatch);
}

}  // namespace kirrik
