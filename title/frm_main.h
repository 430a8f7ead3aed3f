#pragma once
// Frm_Main, the title window: an animated scene drawn by the engine into
// backBuffer about 24 times a second (a panning background, a band, a
// breathing bubble, the swaying name, the title buttons, a frame and the
// version), with the title music looping. A game button hands the run over
// to the game window in its mode; the exit button ends the program.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/engine_bridge.h"
#include "app/program_values.h"
#include "app/start_up.h"
#include "engine/game_engine.h"
#include "platform/window.h"
#include "title/title_buttons.h"

namespace kirrik {

// Starts a game in the game window: stores the mode (true for the unranked
// mode with more bombs, false for the ranked one) and shows the window. The
// program supplies it, since the game window sits above the title layer; the
// loop calls it once the click or key that chose the game has been handled.
using GameWindowHandOver = std::function<void(bool unranked)>;

// The title window's pictures in the order LoadRes reads them.
inline constexpr std::array<const char*, 9> kTitlePictureFiles = {
    "bk.gif",  "name.gif", "namem.gif",  "bbrode.gif", "top.gif",
    "topm.gif", "dunni.gif", "dunnim.gif", "ver.gif"};

class Frm_Main final : public GameEvents {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  // Makes the (hidden) window. `values` and `buttons` must outlive it.
  Frm_Main(ProgramValues& values, TitleButtons& buttons, GameWindowHandOver handOver);
  ~Frm_Main() override;

  // The title window's life, one stage at a time.
  enum class Life {
    kLoading,  // not shown yet
    kRunning,  // the engine's frames run; the buttons, keys and pad act
    kLeaving,  // a game button or a close was taken: the engine ends its loop
    kExiting,  // the exit button was taken: the engine ends its loop
    kClosed,   // the loop has ended; the window closes on Timer1
    kExited,   // the loop has ended and the program ends
  };

  // Builds the title screen, shows it and starts the engine's frame loop,
  // which then runs on the desktop's loop. A title picture that cannot be
  // read ends it at once with an error naming the file, before the window
  // is shown.
  TitleStage::Outcome Form_Load();

  // Reads the nine title pictures; an error naming the first that fails.
  [[nodiscard]] std::optional<std::string> LoadRes();

  // The engine's events.
  void GameRefresh() override { m_GDIEngine_GameRefresh(); }
  void GameExit() override { m_GDIEngine_GameExit(); }

  // One frame into backBuffer, at the local time of day.
  void m_GDIEngine_GameRefresh();
  void m_GDIEngine_GameExit();
  void Form_MouseMove(float x, float y);
  void Form_MouseDown(int button);
  void LeftMouseClick();
  void myButton_Click(int index);
  // The keys of the title screen (title/title_keys.cpp): the arrows and Tab
  // move the selection over the buttons, Return and Space press the selected
  // one, 1 to 3 press a button directly, Escape and Alt+F4 close the window.
  void Form_KeyDown(const KeyEvent& event);
  // A game controller: the D-pad or the stick moves the selection, A
  // presses the selected button, B or Back closes the window.
  void Form_PadButton(const PadEvent& event);
  void Form_Unload(bool& cancel);
  void Timer1_Timer();

  Life life() const { return life_; }
  Window& window() { return window_; }
  std::int32_t mouseX() const { return mouseX_; }
  std::int32_t mouseY() const { return mouseY_; }
  std::uint8_t hoverFlag() const { return hoverFlag_; }
  // The selected button: the one the keys chose since the pointer last
  // moved, else the one under the pointer; none when neither gives one.
  std::optional<int> selectedButton() const;
  AudioHandle titleMusic() const { return titleMusic_; }
  // Called after each frame is put on the screen (for start-up timing).
  std::function<void()> onFramePresented;

 private:
  // A game button, the exit button or a close has been taken: the keys,
  // the pad and the buttons start nothing more.
  bool buttonTaken() const { return life_ > Life::kRunning; }
  // The time of day as the frame's terms read it, afresh for each.
  float t() const { return float(values_.clock.secondsSinceMidnight()); }
  // Moves the selection one button on (+1) or back (-1), round the row,
  // from the selected button; with none selected, to the first or the last.
  void stepSelection(int step);
  void pressSelection();

  ProgramValues& values_;
  TitleButtons& buttons_;
  GameWindowHandOver handOver_;
  Window window_;
  Timer& Timer1;
  PlatformEngineClock engineClock_;
  WindowEngineHost host_;
  std::unique_ptr<CGameEngine> m_GDIEngine;
  Life life_ = Life::kLoading;
  AudioHandle titleMusic_ = 0;
  std::int32_t mouseX_ = 0;
  std::int32_t mouseY_ = 0;
  // The button the keys selected; the pointer's next move drops it.
  std::optional<int> keySelection_;
  std::uint8_t hoverFlag_ = 0;
  std::optional<PointerEntry> cursorState_;  // none before a shape was applied

  CGDISurface bkPic;
  std::array<CGDISurface, 2> namePic;
  CGDISurface bbrodePic;
  std::array<CGDISurface, 2> topPic;
  std::array<CGDISurface, 2> dunniPic;  // ten frames of equal height, top to bottom
  CGDISurface verPic;
};

// The title layer's part of start-up: the button table and Frm_Main, which
// hands over through `handOver`.
class TitleScreen final : public TitleStage {
 public:
  explicit TitleScreen(GameWindowHandOver handOver) : handOver_(std::move(handOver)) {}
  std::vector<std::string> pictureNames() const override {
    return {kTitlePictureFiles.begin(), kTitlePictureFiles.end()};
  }
  std::optional<std::string> LoadTitleButtons(ProgramValues& values) override;
  Outcome showFrmMain(ProgramValues& values) override;

  // Called after each title frame is put on the screen.
  std::function<void()> onFramePresented;
  // The title window once showFrmMain has made it, else null.
  Frm_Main* frmMain() const { return frmMain_.get(); }

 private:
  GameWindowHandOver handOver_;
  TitleButtons titleButtons_;
  // Kept for the whole run: its frames run on the desktop's loop, and its
  // window closes there after its loop has ended.
  std::unique_ptr<Frm_Main> frmMain_;
};

}  // namespace kirrik
