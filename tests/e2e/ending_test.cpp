// Ends the real program meets in the middle of a game that no button
// chooses: a signal or a kill while a message box is open, and the X server
// going away. Each keeps what an orderly end keeps, and leaves nothing
// behind that stops the next start.
#include <X11/keysym.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "resume/kept_game.h"
#include "tests/e2e/game_session.h"

namespace kirrik::e2e {
namespace {

inline constexpr Button kHelpButton{"help", {518, 357, 86, 19}};
// The music switch Picture6(0).
inline constexpr Rect kMusicSwitch{500, 432, 39, 12};

// The processes whose parent is `parent` and that still run (a zombie has
// ended).
std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return children;
  while (const dirent* entry = readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (name) state ppid: the name may hold spaces, so read after its ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    pid_t ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
    if (ppid == parent && state != 'Z') children.push_back(pid);
  }
  closedir(proc);
  return children;
}

bool runs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Reaches the game window and deals the first board: a ranked game in play.
std::optional<Rect> dealtGame(GameSession& session, ProgramProcess& program, std::string* why) {
  const auto place = session.reachGameWindow(program);
  if (!place) {
    *why = "no game window: " + session.output();
    return std::nullopt;
  }
  if (!session.waitForPanel(*place, "ready.jpg", 0.9)) {
    *why = "no ready picture on the cover";
    return std::nullopt;
  }
  session.click(*place, kCoverMiddle);
  if (!session.waitUntilReady(*place, std::nullopt, why)) return std::nullopt;
  return place;
}

// The help page cannot open without xdg-open, and the game says so in a box
// over its window when the help's B asks for it; SIGTERM closes the box and ends the program with its save, and
// kill -9 takes the box with it. Either way the next start runs: no process
// of the program's holds its lock.
class BoxOpen : public ::testing::TestWithParam<int> {};

TEST_P(BoxOpen, EndsWithTheProgramAndTheNextStartRuns) {
  GameSession session;
  const std::string noPrograms = "PATH=" + (session.sandbox().root() / "no-programs").string();
  auto program = session.start({}, {noPrograms});
  std::string why;
  const auto place = dealtGame(session, *program, &why);
  ASSERT_TRUE(place) << why;
  ASSERT_TRUE(session.clickButton(*place, kHelpButton));
  session.server().focus(session.server().windowsOf(program->pid()).at(0).id);
  session.server().key(XK_b);  // the help page, from the help in the window
  std::vector<pid_t> box;
  ASSERT_TRUE(waitFor([&] { return !(box = childrenOf(program->pid())).empty(); }, kStepLimit))
      << "no box opened";
  // Its window stands above the game's: the shot is kept when a check fails.
  waitFor([&] { return session.server().windowsOf(program->pid()).size() >= 1; }, kStepLimit);
  session.artefacts().remember(session.server().screenshot(), "box-open");

  program->signal(GetParam());
  const auto ending = program->waitForEnd(kStepLimit);
  ASSERT_TRUE(ending) << "the box held the program past " << strsignal(GetParam());
  EXPECT_TRUE(waitFor([&] { return !runs(box.front()); }, kStepLimit))
      << "the box outlived the program";
  const std::filesystem::path kept = keptGameFile(session.sandbox().programFolder(), false);
  if (GetParam() == SIGTERM) {
    EXPECT_EQ(ending->exitCode, 0) << ending->describe() << '\n' << session.output();
    EXPECT_TRUE(session.readRecord().whole);
    EXPECT_TRUE(readKeptGame(kept, false).game) << "the game in play was not kept";
  } else {
    EXPECT_EQ(ending->signal, SIGKILL) << ending->describe();
  }

  auto next = session.start({}, {noPrograms});
  EXPECT_TRUE(session.waitForWindow(*next, kStartLimit))
      << "the next start found the lock held: " << session.output();
  EXPECT_TRUE(next->running()) << session.output();
}

INSTANTIATE_TEST_SUITE_P(Signals, BoxOpen, ::testing::Values(SIGTERM, SIGKILL),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// The X server gone in the middle of a game (a crash, a dropped remote
// session): the record with the sound settings and the game in play are on
// the disk when the program has ended.
TEST(Ending, TheXServerGoneKeepsTheGameAndTheSettings) {
  GameSession session;
  auto program = session.start();
  std::string why;
  const auto place = dealtGame(session, *program, &why);
  ASSERT_TRUE(place) << why;
  // The music switched off: a sound setting the record keeps.
  const Shot on = session.shoot(*place, "music-on").part(kMusicSwitch);
  session.click(*place, {kMusicSwitch.x + 19, kMusicSwitch.y + 6});
  ASSERT_TRUE(waitFor(
      [&] {
        const Shot now = session.shoot(*place, "music-off").part(kMusicSwitch);
        std::size_t changed = 0;
        for (std::size_t i = 0; i < now.pixels.size(); ++i) changed += now.pixels[i] != on.pixels[i];
        return changed > now.pixels.size() / 5;
      },
      kStepLimit))
      << "the music switch did not turn off";

  session.server().kill();
  const auto ending = program->waitForEnd(kStepLimit);
  ASSERT_TRUE(ending) << "the program runs on without its display";
  EXPECT_EQ(ending->exitCode, 1) << ending->describe();
  EXPECT_NE(session.output().find("display was lost"), std::string::npos) << session.output();
  const auto record = session.readRecord();
  EXPECT_TRUE(record.whole) << session.output();
  EXPECT_EQ(record.record.musicOn, kFlagOff);
  const KeptGameLoad kept =
      readKeptGame(keptGameFile(session.sandbox().programFolder(), false), false);
  EXPECT_TRUE(kept.game) << kept.message << '\n' << session.output();
}

}  // namespace
}  // namespace kirrik::e2e
