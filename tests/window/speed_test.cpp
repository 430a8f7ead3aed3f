// The window's sequences at another speed: a whole game played at four
// times the speed shows the same frames in the same order, each a quarter
// of the time into its sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/language_file.h"
#include "app/sound_settings.h"
#include "app/sound_table.h"
#include "platform/app_path.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/message_box.h"
#include "rules/board.h"
#include "rules/random.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_input.h"
#include "tests/window/game_window_fixture.h"
#include "window/form1.h"
#include "window/game_window_context.h"
#include "window/layout.h"

namespace kirrik {
namespace {

// What the board and the panels over it showed while a sequence waited, and
// how long after the click that started the sequence.
struct Frame {
  std::uint64_t sinceClick;
  std::uint64_t hash;
  bool operator==(const Frame&) const = default;
};

struct Game {
  std::vector<std::uint64_t> clicks;  // the clock at each click
  std::vector<Frame> frames;
};

std::uint64_t boardHash(Window& window) {
  std::uint64_t hash = 1469598103934665603ull;
  for (int y = 10; y < 460; y += 3) {
    for (int x = 10; x < 470; x += 3) {
      hash = (hash ^ window.screenPixel(x, y)) * 1099511628211ull;
    }
  }
  return hash;
}

// Plays a ranked game from a fresh start, always the lowest cell that
// moves, at `speed`. Each click is made when the clock reads what
// it read at the same click of `alike` (the next board's deal is seeded from
// the clock), or at once when `alike` is empty.
Game playGame(double speed, const Game& alike) {
  setErrorBoxShower([](const std::string&, const std::string&) { return true; });
  VirtualClock clock;
  auto opened = Desktop::open(clock);
  EXPECT_TRUE(opened.desktop) << opened.error;
  if (!opened.desktop) return {};
  Desktop& desktop = *opened.desktop;
  ScratchFolder folder{"kirrik-speed"};
  LanguageTexts language = *readLanguageFile(appPath()).texts;
  AudioLibrary audio;
  SoundSettings settings;
  SoundTable sounds{audio, settings};
  CursorTable cursors{};
  SeededRandom random{20261215};
  GameWindowContext context{desktop, appPath(), language, sounds, settings, cursors, clock,
                            random,  folder.path() / "mirvak.src"};
  auto form = std::make_unique<Form1>(context);
  EXPECT_FALSE(form->show());
  form->setSequenceSpeed(speed);
  Form1Controls& c = form->controls();
  desktop.processPendingEvents();

  Game game;
  std::uint64_t clickedAt = 0;
  clock.setDuringSleep([&] {
    game.frames.push_back({clock.microseconds() - clickedAt, boardHash(form->window())});
  });
  const auto click = [&](const Control& control) {
    if (!alike.clicks.empty()) {
      const std::uint64_t at = alike.clicks.at(game.clicks.size());
      EXPECT_GE(at, clock.microseconds());
      clock.advanceMicroseconds(at - clock.microseconds());
    }
    clickedAt = clock.microseconds();
    game.clicks.push_back(clickedAt);
    const Rect r = control.windowRect();
    test_input::click(form->window(), float(r.x + r.width / 2), float(r.y + r.height / 2));
    desktop.processPendingEvents();
  };
  click(*c.Picture7);  // the cover panel deals a new game
  // The twinkle runs on its timer, whose times are no sequence's.
  c.Timer4->setEnabled(false);
  const GameState& state = form->state();
  while (state.gameRunning && game.clicks.size() < 2000) {
    if (c.Picture7->visible()) {
      click(*c.Picture7);  // a cleared board: on to the next
      continue;
    }
    const int k = firstRemovingCell(state.board);
    if (k < 0) break;
    click(c.Picture1[k]);
  }
  EXPECT_FALSE(state.gameRunning);
  clock.setDuringSleep(nullptr);
  form.reset();
  setErrorBoxShower(nullptr);
  return game;
}

TEST(SequenceSpeedTest, AWholeGameAtFourTimesTheSpeedShowsTheSameFramesInTheSameOrder) {
  const Game asMade = playGame(1, {});
  ASSERT_GT(asMade.clicks.size(), 10u);
  ASSERT_GT(asMade.frames.size(), 4 * asMade.clicks.size()) << "every move waits four times";
  const Game fast = playGame(4, asMade);
  ASSERT_EQ(fast.clicks.size(), asMade.clicks.size());
  ASSERT_EQ(fast.frames.size(), asMade.frames.size());
  for (std::size_t i = 0; i < asMade.frames.size(); ++i) {
    ASSERT_EQ(fast.frames[i].hash, asMade.frames[i].hash) << "frame " << i;
    // A quarter of each wait, each rounded down to the microsecond.
    EXPECT_NEAR(double(fast.frames[i].sinceClick), double(asMade.frames[i].sinceClick) / 4, 50)
        << "frame " << i;
  }
}

}  // namespace
}  // namespace kirrik
