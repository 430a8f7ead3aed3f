#pragma once
// The rules' view of the game window: the board cells, the counts, the
// score display with its count-up, the cover panel with the name entry, and
// the twinkle timer.
#include <cstdint>

#include "rules/game_state.h"
#include "rules/ports.h"
#include "rules/score_display.h"
#include "window/group_light.h"
#include "window/layout.h"
#include "window/media.h"

namespace kirrik {

class BoardView final : public GameView, public ScoreDisplay {
 public:
  BoardView(Window& window, Form1Controls& controls, const MediaPictures& media,
            const GameState& state)
      : window_(window), c_(controls), media_(media), state_(state), light_(controls, state) {}

  // GameView
  void showA() override;
  void setCellsEnabled(bool enabled) override;
  void showCellPicture(int cell, CellPicture picture, int16_t code) override;
  void setEmblemVisible(int16_t code, bool visible) override;
  void setColourCount(int index, const std::string& caption) override;
  void hideCover() override;
  Sequence revealCover(CoverPicture picture) override;
  void setCoverEnabled(bool enabled) override;
  void setCoverDefaultPointer() override;
  void showNameEntry() override;
  void dismissNameEntry() override;
  void hideRanking() override;
  void setTwinkleTimer(bool on) override;
  void setTwinkleInterval(int milliseconds) override;

  // ScoreDisplay (Label1)
  int64_t shownValue() const override { return shown_; }
  void showValue(int64_t value) override;
  void setRollUpTimer(bool on) override;

  // The number of the board in play (or the next, over a cleared one) on
  // the side panel: the score display's last digit counts the boards
  // cleared, which is not the same.
  void showBoardNumber();

  // Hides the board's account on the cover panel, which then shows another picture.
  void hideAccount();

  // The move under the pointer or the keyboard cursor, lit.
  GroupLight& light() { return light_; }

  // The picture a cell shows for a code between moves.
  static const PictureRef& cellPicture(CellPicture picture, int16_t code);
  // Whether a cell of that code shows the face it has under the pointer.
  static bool showsPointer(const PictureRef& shown, int16_t code);
  // The picture of the cell under the pointer: its hover face, or its
  // normal one while the button is held; with the ring of light when the
  // move on it is lit.
  static const PictureRef& pointerPicture(int16_t code, bool pressed, bool lit);

  // The keyboard cursor: a ring around cell k, over whatever the cell shows
  // (a bubble, a bomb, nothing), under the panels; and its removal.
  void showKeyCursor(int k);
  void hideKeyCursor();

  // Writes the account of the board that ended onto the cover panel, with
  // the result's place in the ranking when asked.
  void showAccount(bool withPlace);

 private:
  // Puts the window's changes on the screen before returning.
  void showNow();

  Window& window_;
  Form1Controls& c_;
  const MediaPictures& media_;
  const GameState& state_;
  int64_t shown_ = 0;  // the number Label1 shows
  GroupLight light_;
  int16_t moveCode_ = 0;  // the code whose emblem shows: the pop running, 5 a blast
};

}  // namespace kirrik
