// The windows' size on the real program on Xvfb, with no window manager:
// fullscreen entered on a first run and left again, the scale the player
// chose against the size kept from an earlier run, the desktop's density
// read from the X resources; and the help shown in the window itself.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/game_session.h"
// Last: Xlib's macros (None, Status) clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace kirrik::e2e {
namespace {

// The program's window once its place satisfies `is`, given the focus as a
// window manager gives it to a window that appears.
std::optional<Rect> windowWhere(GameSession& session, ProgramProcess& program,
                                const std::function<bool(const Rect&)>& is) {
  std::optional<Rect> place;
  waitFor(
      [&] {
        place = session.windowOf(program);
        return !program.running() || (place && is(*place));
      },
      kStartLimit);
  if (!place || !is(*place)) return std::nullopt;
  session.server().focus(session.server().windowsOf(program.pid()).at(0).id);
  return place;
}

bool sized(const Rect& place, int width, int height) {
  return place.width == width && place.height == height;
}

std::string describe(const std::optional<Rect>& place) {
  if (!place) return "no window";
  std::ostringstream text;
  text << place->width << " x " << place->height << " at " << place->x << "," << place->y;
  return text.str();
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Ends the program from its title screen by Escape.
void leaveTheTitle(GameSession& session, ProgramProcess& program) {
  session.server().key(XK_Escape);
  const auto ending = program.waitForEnd(kStepLimit);
  ASSERT_TRUE(ending) << "the title did not end on Escape";
  EXPECT_EQ(ending->exitCode, 0) << session.output();
}

// No scale chosen for the run: the environment of the tests chooses 1.
const std::vector<std::string> kNoScaleChosen = {"KIRRIK_SCALE="};

TEST(Display, AFullscreenEnteredOnAFirstRunIsLeftForAWindowThatFitsTheScreen) {
  GameSession session;  // 1024 x 768, no window manager, no window.ini
  const int screenW = session.server().width();
  const int screenH = session.server().height();
  const auto program = session.start({}, kNoScaleChosen);
  ASSERT_TRUE(windowWhere(session, *program, [](const Rect& p) { return sized(p, 640, 480); }))
      << describe(session.windowOf(*program)) << '\n' << session.output();
  session.server().key(XK_F11);
  // With no window manager to answer, the program makes the window cover
  // the screen itself (else its corner would show enlarged in a small one).
  auto place = windowWhere(session, *program, [&](const Rect& p) { return sized(p, screenW, screenH); });
  ASSERT_TRUE(place) << "the title is not fullscreen: " << describe(session.windowOf(*program));
  const XWindow title = session.server().windowsOf(program->pid()).at(0).id;
  session.server().key(XK_2);  // the ranked game, fullscreen too
  place = windowWhere(session, *program, [&](const Rect& p) {
    const auto shown = session.server().windowsOf(program->pid());
    return sized(p, screenW, screenH) && shown.size() == 1 && shown[0].id != title;
  });
  ASSERT_TRUE(place) << "the game window is not fullscreen: " << describe(session.windowOf(*program));
  session.server().key(XK_F11);
  place = windowWhere(session, *program, [](const Rect& p) { return sized(p, 640, 480); });
  ASSERT_TRUE(place) << "fullscreen left for " << describe(session.windowOf(*program));
  EXPECT_TRUE(place->x >= 0 && place->y >= 0 && place->x + 640 <= screenW &&
              place->y + 480 <= screenH)
      << "off the screen: " << describe(place);
  EXPECT_TRUE(session.isGameWindow(session.shoot(*place, "left fullscreen")));
  session.server().key(XK_Escape);
  ASSERT_TRUE(session.waitForPanel(*place, "areyousuretoquit.jpg"));
  session.server().key(XK_y);
  ASSERT_TRUE(program->waitForEnd(kStepLimit));
  const std::string kept = readText(session.sandbox().programFolder() / "window.ini");
  EXPECT_NE(kept.find("Width=640"), std::string::npos) << kept;
  EXPECT_NE(kept.find("Height=480"), std::string::npos) << kept;
  EXPECT_NE(kept.find("Fullscreen=0"), std::string::npos) << kept;

  // The next start opens on the screen, at that size.
  const auto next = session.start({}, kNoScaleChosen);
  place = windowWhere(session, *next, [](const Rect& p) { return sized(p, 640, 480); });
  ASSERT_TRUE(place) << describe(session.windowOf(*next));
  EXPECT_TRUE(place->x >= 0 && place->y >= 0 && place->x + 640 <= screenW &&
              place->y + 480 <= screenH);
  ASSERT_NO_FATAL_FAILURE(leaveTheTitle(session, *next));
}

// The desktop's density as xrdb leaves it (Xft.dpi in the RESOURCE_MANAGER
// property of the root window), the scale the player chooses, and the size
// kept from an earlier run: the player's choice first, then the kept size,
// then the desktop's.
TEST(Display, TheScaleComesFromThePlayerTheKeptSizeOrXftDpi) {
  GameSession session(2);  // a screen of 1920 x 1440
  _XDisplay* display = session.server().display();
  const std::string resources = "Xft.antialias:\t1\nXft.dpi:\t192\n";
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                  int(resources.size()));
  XSync(display, False);
  const std::filesystem::path kept = session.sandbox().programFolder() / "window.ini";
  struct Case {
    const char* what;
    const char* keptFile;  // nothing: none
    std::vector<std::string> environment;
    int width, height;
  };
  const Case cases[] = {
      {"Xft.dpi 192 gives twice the size", nullptr, kNoScaleChosen, 1280, 960},
      {"a kept size wins over the desktop's", "[Window]\nWidth=800\nHeight=600\nFullscreen=0\n",
       kNoScaleChosen, 800, 600},
      {"KIRRIK_SCALE wins over the kept size", "[Window]\nWidth=800\nHeight=600\nFullscreen=0\n",
       {"KIRRIK_SCALE=1.5"}, 960, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(kept);
    if (c.keptFile != nullptr) std::ofstream(kept) << c.keptFile;
    const auto program = session.start({}, c.environment);
    const auto place =
        windowWhere(session, *program, [&](const Rect& p) { return sized(p, c.width, c.height); });
    EXPECT_TRUE(place) << describe(session.windowOf(*program)) << '\n' << session.output();
    ASSERT_NO_FATAL_FAILURE(leaveTheTitle(session, *program));
  }
}

// With no browser the help is still there: F1 shows it over the board, in
// the window's own pixels, and Escape takes it away.
TEST(Display, F1ShowsTheHelpInTheWindowWithNoBrowser) {
  GameSession session;
  const auto program = session.start();
  const auto place = session.reachGameWindow(*program);
  ASSERT_TRUE(place) << session.output();
  ASSERT_TRUE(session.waitForPanel(*place, "ready.jpg", 0.9));
  session.server().focus(session.server().windowsOf(program->pid()).at(0).id);
  session.server().key(XK_F1);
  // The panel's deep red covers most of the board.
  const auto helpShows = [&] {
    const Shot shot = session.shoot(*place, "help");
    int panel = 0;
    for (int y = kPanel.y; y < kPanel.y + kPanel.height; y += 4) {
      for (int x = kPanel.x; x < kPanel.x + kPanel.width; x += 4) panel += shot.at(x, y) == 0x50122A;
    }
    return panel > (kPanel.width / 4) * (kPanel.height / 4) / 2;
  };
  EXPECT_TRUE(waitFor(helpShows, kStepLimit)) << "no help over the board\n" << session.output();
  EXPECT_TRUE(program->running());
  session.server().key(XK_Escape);
  EXPECT_TRUE(session.waitForPanel(*place, "ready.jpg", 0.9)) << "the help stays";
  EXPECT_EQ(session.output().find("could not be opened"), std::string::npos) << session.output();
}

}  // namespace
}  // namespace kirrik::e2e
