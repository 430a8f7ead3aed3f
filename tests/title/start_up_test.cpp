/*
 * Tests Main, the start-up path up to the title window. Each damaged file or setting makes Main
 * end with kFailed and an error text naming the file, and the section and key where there is one,
 * before any window is shown. The other tests check that MaxButton=0 reads a single button picture
 * and its mask, that leftover save files of dead writers go while a live writer's file stays, that
 * a held instance lock stops a second copy before audio, desktop or language are opened, and that
 * the full title screen hands over to the game window. NoWindowStage lets Main load the buttons
 * and then stop, so these tests need no shown window.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/engine_bridge.h"
#include "tests/support/test_input.h"
#include "tests/title/title_fixture.h"
#include "title/frm_main.h"

namespace kirrik {
namespace {

using testing::AppFolder;

// Only the first match is replaced; if `from` is absent, find gives npos and std::string::replace
// throws std::out_of_range, so the case fails at once.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Start-up up to the title window, which it does not show.
class NoWindowStage final : public TitleStage {
 public:
  // Reads the buttons into its own table, so a test can count them after Main returns.
  std::optional<std::string> LoadTitleButtons(ProgramValues& values) override {
    return buttons.LoadTitleButtons(values, "TitleButton");
  }
  // Returns a default Outcome and opens no window; the MaxButton test expects Main to report
  // kTitleShown with it.
  Outcome showFrmMain(ProgramValues&) override { return {}; }
  TitleButtons buttons;
};

TEST(StartUp, FailuresEndItBeforeAnyWindowWithAMessageNamingTheFileOrKey) {
  installEngineSources();
  struct Case {
    const char* what;
    std::function<void(const AppFolder&)> damage;
    std::vector<std::string> named;
  };
  // A well-formed settings text; each case below damages one piece of it.
  const std::string ini = testing::titleSettings();
  const Case cases[] = {
      {"no language file", [](const AppFolder& f) { f.remove("sound/mylng.cfg"); }, {"mylng.cfg"}},
      {"no settings file", [](const AppFolder& f) { f.remove("kirrik.ini"); }, {"kirrik.ini"}},
      // The reader's own error, not a key said to be missing.
      {"a folder in the settings file's place",
       [](const AppFolder& f) {
         f.remove("kirrik.ini");
         // A folder at the settings path makes the file reader fail on its own terms ("not a
         // regular file"), not report a missing key.
         std::filesystem::create_directory(f.path() / "kirrik.ini");
       },
       {"kirrik.ini", "not a regular file"}},
      {"MaxButton below zero",
       [&](const AppFolder& f) { f.write("kirrik.ini", replaced(ini, "MaxButton=2", "MaxButton=-1")); },
       {"kirrik.ini", "[MainSetting]", "MaxButton", "0 or more"}},
      {"no title button",
       [&](const AppFolder& f) {
         // The settings hold MaxButton=2 twice and replaced changes only the first, the one in
         // [MainSetting], so this case anchors on the [TitleButton] header and its CRLF to reach
         // the second.
         f.write("kirrik.ini", replaced(ini, "[TitleButton]\r\nMaxButton=2",
                                        "[TitleButton]\r\nMaxButton=-1"));
       },
       {"kirrik.ini", "[TitleButton]", "MaxButton", "0 or more"}},
      {"ButtonMinAlpha not a number",
       [&](const AppFolder& f) {
         f.write("kirrik.ini", replaced(ini, "ButtonMinAlpha=10", "ButtonMinAlpha=ten"));
       },
       {"kirrik.ini", "[MainSetting]", "ButtonMinAlpha", "\"ten\""}},
      {"no Button1_X",
       [&](const AppFolder& f) { f.write("kirrik.ini", replaced(ini, "Button1_X=240\r\n", "")); },
       {"kirrik.ini", "[TitleButton]", "Button1_X"}},
      {"a picture number with no picture",
       [&](const AppFolder& f) { f.write("kirrik.ini", replaced(ini, "Button2=2", "Button2=3")); },
       {"kirrik.ini", "[TitleButton]", "Button2", "picture 3"}},
      {"no button picture", [](const AppFolder& f) { f.remove("title/butm1.gif"); }, {"butm1.gif"}},
      {"no title picture", [](const AppFolder& f) { f.remove("title/dunni.gif"); }, {"dunni.gif"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppFolder folder;
    c.damage(folder);
    VirtualClock clock;
    ProgramValues values(folder.path(), clock);
    // Any hand-over fails the test, since no game may start on a failed start-up.
    TitleScreen title([](bool) { FAIL() << "no game may start"; });
    const MainResult result = Main(values, title);
    EXPECT_EQ(result.end, MainEnd::kFailed);
    for (const std::string& name : c.named) {
      EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
    }
    // Start-up may fail before the title form exists; when it does exist, its window must stay
    // hidden.
    if (title.frmMain() != nullptr) {
      EXPECT_FALSE(title.frmMain()->window().isShown());
    }
  }
}

TEST(StartUp, MaxButtonZeroReadsExactlyTheFirstButtonPictureAndItsMask) {
  const testing::TitleScene scene = testing::makeTitleScene(3);
  testing::ScenePictures pictures(scene);
  const PictureSourceScope source(&pictures);
  // Replacing twice sets both MaxButton keys to 0, first in [MainSetting], then in [TitleButton].
  AppFolder folder(replaced(replaced(testing::titleSettings(), "MaxButton=2", "MaxButton=0"),
                            "MaxButton=2", "MaxButton=0"));
  VirtualClock clock;
  ProgramValues values(folder.path(), clock);
  NoWindowStage title;
  EXPECT_EQ(Main(values, title).end, MainEnd::kTitleShown);
  // Each picture request is counted by file name, so one of each means button 0 alone was read,
  // once.
  EXPECT_EQ(pictures.asked, (std::map<std::string, int>{{"but0.gif", 1}, {"butm0.gif", 1}}));
  EXPECT_EQ(values.titleSurfaces.size(), 1u);
  EXPECT_EQ(title.buttons.buttons().size(), 1u);
  EXPECT_EQ(values.pictureDir, folder.path().string() + "/title/");
}

// A save killed before its rename leaves its new file; the next start, with
// the lock held, removes it unless its writer still runs.
TEST(StartUp, LeftoversOfKilledSavesGoAndALiveWritersFileStays) {
  AppFolder folder;
  // The child exits at once and is reaped, so its pid names a writer that no longer runs.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  // Every file the program saves: the record, the windows' settings, the
  // kept games.
  const char* saved[] = {"mirvak.src", "window.ini", "ranked.game", "unranked.game"};
  for (const char* file : saved) {
    folder.write(std::string(file) + ".new-" + std::to_string(gone) + "-0-0badf00d", "half");
  }
  // This test's own pid marks the file as written by a process that still runs.
  const std::string live = "mirvak.src.new-" + std::to_string(::getpid()) + "-0-0badf00d";
  folder.write(live, "half");
  VirtualClock clock;
  ProgramValues values(folder.path(), clock);
  NoWindowStage title;
  // The result is ignored: only the cleanup of leftovers is checked.
  Main(values, title);
  for (const char* file : saved) {
    EXPECT_FALSE(std::filesystem::exists(
        folder.path() / (std::string(file) + ".new-" + std::to_string(gone) + "-0-0badf00d")))
        << file;
  }
  EXPECT_TRUE(std::filesystem::exists(folder.path() / live));
}

TEST(StartUp, ASecondCopyEndsAtOnceWithNothingShownOrHeard) {
  AppFolder folder;
  // Held for the whole test, so Main in the same folder finds the lock taken.
  const InstanceLock first = acquireInstanceLock(folder.path());
  ASSERT_EQ(first.state(), InstanceLock::State::kHeld);
  VirtualClock clock;
  ProgramValues values(folder.path(), clock);
  NoWindowStage title;
  EXPECT_EQ(Main(values, title).end, MainEnd::kAnotherCopyRuns);
  // Nothing was opened: audio closed, no desktop, language text not loaded.
  EXPECT_FALSE(values.audio.isOpen());
  EXPECT_EQ(values.desktop, nullptr);
  EXPECT_TRUE(values.language.lngText[1].empty());
}

TEST(StartUp, TitleScreenRunsAndHandsOverToTheGameWindowAlone) {
  installEngineSources();
  AppFolder folder;
  VirtualClock clock;
  ProgramValues values(folder.path(), clock);
  std::unique_ptr<Window> gameWindow;
  TitleScreen title([&](bool unranked) {
    EXPECT_TRUE(unranked);
    gameWindow = std::make_unique<Window>(*values.desktop, 320, 240);
    gameWindow->show();
  });
  int frames = 0;
  title.onFramePresented = [&] {
    // Once the title has been on the screen for a while, the unranked game.
    if (++frames == 5) {
      // At the fifth frame, the pointer moves over button 0 and presses, which chooses the
      // unranked game.
      test_input::mouseMove(title.frmMain()->window(), 300, 320);
      test_input::mouseDown(title.frmMain()->window(), 300, 320);
    }
  };
  const MainResult result = Main(values, title);
  ASSERT_EQ(result.end, MainEnd::kTitleShown) << result.error;
  EXPECT_EQ(title.frmMain()->window().caption(), values.language.lngText[1]);
  EXPECT_FALSE(values.language.lngText[1].empty());
  // The title's frames run on the desktop's loop until the game window has
  // taken over.
  values.desktop->run();
  EXPECT_GE(frames, 5);
  EXPECT_FALSE(title.frmMain()->window().isOpen());
  ASSERT_NE(gameWindow, nullptr);
  EXPECT_TRUE(gameWindow->isShown());
}

}  // namespace
}  // namespace kirrik
