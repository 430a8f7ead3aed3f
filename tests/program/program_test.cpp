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

Outcome run(const ScratchFolder& folder, const std::string& args) {
  const std::string command = "cd '" + folder.path().string() +
                              "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                              "SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=. ./kirrik " +
                              args + " > out.txt 2> err.txt";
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

}  // namespace
}  // namespace kirrik
