// The program as a player or a script runs it, in a program folder of its
// own, with no display (so that no message box waits for a click).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/second_start.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string contents(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// `video` is the SDL_VIDEODRIVER setting: the offscreen driver by name,
// else none at all, as on a console or over ssh without a display.
Outcome run(const ScratchFolder& folder, const std::string& args,
            const std::string& video = "SDL_VIDEODRIVER=offscreen") {
  const std::string command = "cd '" + folder.path().string() +
                              "' && timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                              video + " SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=. ./kirrik " + args +
                              " > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, contents(folder / "out.txt"),
          contents(folder / "err.txt")};
}

TEST(Program, OptionsAnswerAndAFailedStartUpNamesTheFileOnStandardError) {
  const ScratchFolder folder("kirrik-program");
  fs::copy_file(KIRRIK_PROGRAM, folder / "kirrik");
  fs::copy(fs::path(KIRRIK_DATA_DIR), folder.path(), fs::copy_options::recursive);
  fs::remove(folder / "sound" / "mylng.cfg");

  const Outcome version = run(folder, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kirrik ", 0), 0u) << version.out;
  const Outcome help = run(folder, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: kirrik"), std::string::npos);
  const Outcome wrong = run(folder, "--play");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(wrong.out.empty());
  EXPECT_NE(wrong.err.find("usage: kirrik"), std::string::npos);
  const Outcome failed = run(folder, "");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("mylng.cfg"), std::string::npos) << failed.err;
}

// Unseen, it would hold the lock against the player's next start.
TEST(Program, WithNoDisplayItEndsAtOnceAndSaysSo) {
  const ScratchFolder folder("kirrik-program");
  fs::copy_file(KIRRIK_PROGRAM, folder / "kirrik");
  fs::copy(fs::path(KIRRIK_DATA_DIR), folder.path(), fs::copy_options::recursive);
  const struct {
    const char* environment;
    const char* said;
  } cases[] = {
      {"", " (DISPLAY and WAYLAND_DISPLAY are not set)"},
      // A display number that no X server here is likely to have.
      {"DISPLAY=:987", ": the X display \":987\" (DISPLAY) could not be opened"},
      {"WAYLAND_DISPLAY=kirrik-none",
       ": the Wayland display \"kirrik-none\" (WAYLAND_DISPLAY) could not be opened"},
      {"DISPLAY=:987 WAYLAND_DISPLAY=kirrik-none",
       ": neither the X display \":987\" (DISPLAY) nor the Wayland display \"kirrik-none\" "
       "(WAYLAND_DISPLAY) could be opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    const Outcome unseen = run(folder, "", c.environment);
    EXPECT_EQ(unseen.status, 1);
    // The system's libraries may say more about what they did not find.
    EXPECT_NE(
        unseen.err.find("kirrik: no display to open a window on" + std::string(c.said) + "\n"),
        std::string::npos)
        << unseen.err;
  }
}

// A socket file bound at `path` and left without a listener.
void bindSocket(const fs::path& path) {
  const int made = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(made, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(made);
}

// A second start while a copy holds the lock either brings that copy
// forward (it ends at once, saying nothing) or says on standard error that
// Kirrik is already running and why that copy could not be reached: never
// nothing at all. The test plays the running copy: it holds the lock and
// puts in the socket's place what each case names.
TEST(Program, ASecondStartThatCannotReachTheRunningCopySaysSo) {
  const ScratchFolder scratch("kirrik-program");
  const fs::path runtime = scratch / "runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* what;
    const char* folder;  // the program's folder, under the scratch folder
    std::function<void(const fs::path& socket)> plant;  // in the socket's place
    const char* said;  // on standard error; null: the test's copy listens and is reached
  };
  const Case cases[] = {
      {"reached", "a", nullptr, nullptr},
      // A home folder deep enough that a socket beside the lock would not fit.
      {"reached from a deep folder",
       "b/"
       "0123456789012345678901234567890123456789"
       "0123456789012345678901234567890123456789",
       nullptr, nullptr},
      {"another user's copy, which has no socket of this user's", "a", nullptr,
       "nothing listens at"},
      {"a file", "a", [](const fs::path& s) { std::ofstream(s) << "x"; }, " is a file"},
      {"a folder", "a", [](const fs::path& s) { fs::create_directory(s); }, " is a folder"},
      {"a named pipe", "a", [](const fs::path& s) { ASSERT_EQ(::mkfifo(s.c_str(), 0600), 0); },
       " is a named pipe"},
      {"a link to a socket", "a",
       [](const fs::path& s) {
         bindSocket(s.string() + ".real");
         fs::create_symlink(s.string() + ".real", s);
       },
       " is a symbolic link"},
      {"a socket nobody listens on", "a", [](const fs::path& s) { bindSocket(s); },
       "nothing answers at"},
      {"another user's socket", "a",
       [root](const fs::path& s) {
         bindSocket(s);
         if (root) {
           ASSERT_EQ(::lchown(s.c_str(), 65534, 65534), 0);
         }
       },
       " is another user's socket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "another user's socket" && !root) {
      std::printf("skipped \"%s\": needs root to give a socket to another user\n", c.what);
      continue;
    }
    const fs::path folder = scratch / c.folder;
    if (!fs::exists(folder / "kirrik")) {
      fs::create_directories(folder);
      fs::copy_file(KIRRIK_PROGRAM, folder / "kirrik");
      fs::copy_file(fs::path(KIRRIK_DATA_DIR) / "kirrik.ini", folder / "kirrik.ini");
    }
    const int lock = ::open((folder / "kirrik.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
    const fs::path socket = secondStartSocket(folder, runtime.c_str()).name;
    std::atomic<int> knocks{0};
    std::unique_ptr<SecondStartListener> listener;
    if (c.said == nullptr) {
      listener = SecondStartListener::listen(folder, [&knocks] { ++knocks; });
      ASSERT_TRUE(listener);
    } else if (c.plant) {
      c.plant(socket);
    }
    const std::string command = "cd '" + folder.string() +
                                "' && timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY "
                                "SDL_AUDIODRIVER=dummy ./kirrik > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    const std::string err = contents(folder / "err.txt");
    // The knock is taken on the listener's thread, maybe after the program ended.
    for (int waited = 0; listener && knocks == 0 && waited < 1000; ++waited) ::usleep(10'000);
    listener.reset();
    ::close(lock);
    std::error_code ignored;
    fs::remove_all(socket, ignored);
    fs::remove(socket.string() + ".real", ignored);
    ASSERT_TRUE(WIFEXITED(status));
    if (c.said == nullptr) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(err, "");
      EXPECT_EQ(knocks, 1);
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 1);
      EXPECT_EQ(
          err.rfind("kirrik: Kirrik is already running with its files in " + folder.string(), 0),
          0u)
          << err;
      EXPECT_NE(err.find(c.said), std::string::npos) << err;
    }
  }
  ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace kirrik
