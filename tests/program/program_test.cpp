// The program as a player or a script runs it, in a program folder of its
// own, with no display (so that no message box waits for a click).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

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
  const Outcome unseen = run(folder, "", "");
  EXPECT_EQ(unseen.status, 1);
  // The system's libraries may say more about what they did not find.
  EXPECT_NE(unseen.err.find(
                "kirrik: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)\n"),
            std::string::npos)
      << unseen.err;
}

}  // namespace
}  // namespace kirrik
