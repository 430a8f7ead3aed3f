// The Debian package on a real system: dpkg installs it, /usr/games/kirrik
// starts with a fresh HOME, finds its data and reaches the title screen,
// leaves by its exit button, and purging the package leaves nothing behind
// but the player's record folder. It changes the system, so only
// make package-test runs it, as root (CI does), never ctest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/game_session.h"

namespace kirrik::e2e {
namespace {

namespace fs = std::filesystem;

// A shell command's standard output; its errors go to `log`.
std::string outputOf(const std::string& command, const fs::path& log) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>>\"" + log.string() + "\"").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      output.append(buffer, n);
    }
    pclose(pipe);
  }
  return output;
}

int run(const std::string& command, const fs::path& log) {
  return std::system((command + " >>\"" + log.string() + "\" 2>&1").c_str());
}

std::vector<fs::path> lines(const std::string& text) {
  std::vector<fs::path> paths;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) paths.emplace_back(text.substr(start, end - start));
  }
  return paths;
}

// Everything under `root` whose name holds "kirrik", but under `skip`.
std::vector<fs::path> namedKirrik(const fs::path& root, const std::set<fs::path>& skip) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::recursive_directory_iterator
           it(root, fs::directory_options::skip_permission_denied, error),
       end;
       it != end; it.increment(error)) {
    if (error) break;
    if (skip.contains(it->path())) {
      it.disable_recursion_pending();
    } else if (it->path().filename().string().find("kirrik") != std::string::npos) {
      found.push_back(it->path());
    }
  }
  return found;
}

TEST(Package, InstallsStartsAndPurgesCleanly) {
  const char* package = std::getenv("KIRRIK_PACKAGE");
  if (package == nullptr || geteuid() != 0) {
    GTEST_SKIP() << "make package-test runs this as root with KIRRIK_PACKAGE set";
  }
  GameSession session;
  const fs::path log = session.outputFile();
  if (run("dpkg -s kirrik", log) == 0) {
    GTEST_SKIP() << "a kirrik package is on this system already; it is left alone";
  }
  ASSERT_EQ(run("dpkg -i \"" + std::string(package) + "\"", log), 0) << session.output();
  const auto installed = lines(outputOf("dpkg -L kirrik", log));
  std::set<fs::path> folders;
  for (const auto& path : installed) {
    if (fs::is_directory(path)) folders.insert(path);
  }
  for (const char* file : {"/usr/games/kirrik", "/usr/share/kirrik/kirrik.ini",
                           "/usr/share/doc/kirrik/copyright", "/usr/share/doc/kirrik/changelog.gz",
                           "/usr/share/applications/org.kirrik.Kirrik.desktop"}) {
    EXPECT_TRUE(fs::exists(file)) << file;
  }
  if (fs::exists("/usr/share/man/man6/kirrik.6.gz")) {
    EXPECT_NE(outputOf("MANWIDTH=80 man -P cat kirrik", log).find("a puzzle game of bubbles"),
              std::string::npos)
        << "man kirrik does not show the page";
  }

  // Not fatal: the package is purged whatever happened.
  EXPECT_EQ(session.startAndLeaveByTheTitle("/usr/games/kirrik"), "");

  ASSERT_EQ(run("dpkg --purge kirrik", log), 0) << session.output();
  for (const auto& path : installed) {
    const bool shared = folders.contains(path) && path.string().find("kirrik") == std::string::npos;
    if (!shared) {
      EXPECT_FALSE(fs::exists(path)) << path << " is left after the purge";
    }
  }
  for (const auto& root : {"/usr", "/etc", "/var/lib/dpkg"}) {
    for (const auto& path : namedKirrik(root, {"/usr/local", "/usr/src"})) {
      ADD_FAILURE() << path << " is left after the purge";
    }
  }
  // In the player's home only the record folder, which is the player's.
  const fs::path home = session.sandbox().home();
  const fs::path recordFolder = home / ".local/share/kirrik";
  EXPECT_TRUE(fs::is_directory(recordFolder));
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    const auto relative = entry.path().lexically_relative(recordFolder);
    const bool inRecord = !relative.empty() && *relative.begin() != "..";
    const bool onTheWay =
        !entry.is_regular_file() && recordFolder.string().starts_with(entry.path().string() + "/");
    EXPECT_TRUE(inRecord || onTheWay) << entry.path() << " is left in the player's home";
  }
}

}  // namespace
}  // namespace kirrik::e2e
