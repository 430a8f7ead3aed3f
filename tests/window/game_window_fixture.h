#pragma once
// A game window on the offscreen desktop with a virtual clock, a seeded
// random source, no sound device and its record file in a scratch folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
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
#include "scores/record_file.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_input.h"
#include "window/form1.h"
#include "window/game_window_context.h"
#include "window/layout.h"
#include "window/sprites.h"

namespace kirrik {

// The orderly ends of the program: the exit button with its question
// answered by a click or by the Y key, the window's close button, and the
// end of the desktop session.
enum class Leaving { kExitAndYes, kExitAndKeyY, kWindowClose, kSessionEnd };
inline const char* leavingName(Leaving how) {
  constexpr const char* kNames[] = {"Yes", "KeyY", "WindowClose", "SessionEnd"};
  return kNames[int(how)];
}
inline void PrintTo(Leaving how, std::ostream* os) { *os << leavingName(how); }

// The first cell (lowest number) whose click removes something: the move
// the seeded games of these tests play, so that their moves follow from the
// deal alone.
inline int firstRemovingCell(const Board& board) {
  for (int k = 0; k < cellCount; ++k) {
    if (oneOK(board, cellRow(k), cellColumn(k)) || codeAt(board, k) == cellBomb) return k;
  }
  return -1;
}

class GameWindowTest : public ::testing::Test {
 protected:
  // Opens the window; a record written beforehand is what it loads.
  void open(std::optional<ScoreRecord> stored = std::nullopt, int lngFlag = 1) {
    // A message box is recorded; none waits for a player.
    setErrorBoxShower([this](const std::string&, const std::string& text) {
      boxes_.push_back(text);
      return true;
    });
    auto opened = Desktop::open(clock_);
    ASSERT_TRUE(opened.desktop) << opened.error;
    desktop_ = std::move(opened.desktop);
    const LanguageFileResult read = readLanguageFile(appPath());
    ASSERT_TRUE(read.texts) << read.error;
    language_ = *read.texts;
    language_.lngFlag = std::uint8_t(lngFlag);
    if (stored) {
      ASSERT_FALSE(saveSCO(recordFile(), *stored));
    }
    context_ = std::make_unique<GameWindowContext>(
        GameWindowContext{*desktop_, appPath(), language_, sounds_, settings_, cursors_, clock_,
                          random_, recordFile()});
    form_ = std::make_unique<Form1>(*context_);
    if (beforeShow_) beforeShow_(*form_);
    ASSERT_FALSE(form_->show());
    run();
  }
  void TearDown() override {
    form_.reset();
    desktop_.reset();
    setErrorBoxShower(nullptr);
  }

  std::filesystem::path recordFile() const { return folder_ / "mirvak.src"; }
  Window& window() { return form_->window(); }
  Form1Controls& controls() { return form_->controls(); }
  void run() { desktop_->processPendingEvents(); }

  // Mouse input at window coordinates, handled at once.
  void click(float x, float y, int button = kLeftButton) {
    test_input::click(window(), x, y, button);
    run();
  }
  void clickControl(const Control& control) {
    const Rect r = control.windowRect();
    click(float(r.x + r.width / 2), float(r.y + r.height / 2));
  }
  void clickCell(int k) {
    click(float(cellLeft(k) + kCellSize / 2), float(cellTop(k) + kCellSize / 2));
  }

  // The code a board cell shows on the screen: 1 to 5 by its normal or
  // hover picture, 0 for none (an empty cell shows the board's background).
  int codeOnScreen(int k) {
    for (int code = 1; code <= cellBomb; ++code) {
      for (const PictureRef& picture : {sprites().normal[code], sprites().hover[code]}) {
        if (showsPicture(k, *picture)) return code;
      }
    }
    return 0;
  }
  bool showsPicture(int k, const Picture& picture) {
    for (int y = 2; y < kCellSize; y += 5) {
      for (int x = 2; x < kCellSize; x += 5) {
        const std::uint32_t pixel = picture.at(x, y);
        if ((pixel >> 24) != 0xFF) continue;
        if (window().screenPixel(cellLeft(k) + x, cellTop(k) + y) != (pixel & 0xFFFFFF)) {
          return false;
        }
      }
    }
    return true;
  }

  // A key pressed and released, with the text a space types.
  void key(int keyCode, int shift = 0) {
    test_input::keyDown(window(), keyCode, shift);
    if (keyCode == keys::kSpace) test_input::typeText(window(), " ");
    test_input::keyUp(window(), keyCode, shift);
    run();
  }

  // Plays a game whose one move leaves a bubble, with a score far above the
  // ranking's best: the game ends and the name box waits.
  void endGameWithARecord() {
    Board last{};
    last[0] = {2, 2, 3};
    startGameWith(last);
    form_->state().score = 5'000'000;
    clickCell(0);
    ASSERT_TRUE(controls().Text1->shown());
  }

  // Ends the program in one of its orderly ways.
  void leave(Leaving how) {
    switch (how) {
      case Leaving::kExitAndYes:
        clickControl(*controls().iexit);
        ASSERT_TRUE(controls().yes->shown());
        clickControl(*controls().yes);
        break;
      case Leaving::kExitAndKeyY:
        clickControl(*controls().iexit);
        key('Y');
        break;
      case Leaving::kWindowClose:
        test_input::closeRequest(window());
        run();
        break;
      case Leaving::kSessionEnd:
        test_input::quitRequest();
        run();
        break;
    }
  }

  // Starts a game with a board of the test's own: the deal's board is
  // replaced and shown.
  void startGameWith(const Board& board) {
    clickControl(*controls().Picture7);
    ASSERT_TRUE(form_->state().gameRunning);
    form_->state().board = board;
    form_->state().undoBoard = board;
  }

  VirtualClock clock_;
  std::unique_ptr<Desktop> desktop_;
  ScratchFolder folder_{"kirrik-window"};
  LanguageTexts language_;
  AudioLibrary audio_;  // never started: the game plays silently
  SoundSettings settings_;
  SoundTable sounds_{audio_, settings_};
  CursorTable cursors_{};
  SeededRandom random_{20261213};
  std::unique_ptr<GameWindowContext> context_;
  std::unique_ptr<Form1> form_;
  std::vector<std::string> boxes_;  // the texts of the message boxes shown
  // What the program does between making the window and showing it.
  std::function<void(Form1&)> beforeShow_;
};

// The fixture with its steps public, for tables of cases whose steps take
// the fixture as an argument.
class GameWindowCases : public GameWindowTest {
 public:
  using GameWindowTest::clickCell;
  using GameWindowTest::clickControl;
  using GameWindowTest::controls;
  using GameWindowTest::form_;
  using GameWindowTest::settings_;
  using GameWindowTest::startGameWith;
  using GameWindowTest::window;
};

}  // namespace kirrik
