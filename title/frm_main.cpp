#include "title/frm_main.h"

#include <cmath>

#include "app/title_surfaces.h"
#include "engine/back_buffer.h"
#include "platform/app_path.h"
#include "rules/effect_slots.h"

namespace kirrik {
namespace {

// Rounds to the nearest whole number, halves to the even neighbour.
int roundEven(float v) { return int(std::nearbyint(v)); }

// The actions of the title buttons, by index.
constexpr int kUnrankedGameButton = 0;
constexpr int kRankedGameButton = 1;
constexpr int kExitButton = 2;

// Frames of the bubble strip.
constexpr int kBubbleFrames = 10;

}  // namespace

Frm_Main::Frm_Main(ProgramValues& values, TitleButtons& buttons, GameWindowHandOver handOver)
    : values_(values),
      buttons_(buttons),
      handOver_(std::move(handOver)),
      window_(*values.desktop, kWidth, kHeight),
      Timer1(window_.addTimer(1, false)),
      engineClock_(values.clock),
      host_(window_) {
  window_.setBackColour(0x000000);
  window_.onMouseMove = [this](const MouseEvent& e) { Form_MouseMove(e.x, e.y); };
  window_.onMouseDown = [this](const MouseEvent& e) { Form_MouseDown(e.button); };
  window_.onKeyDown = [this](const KeyEvent& e) { Form_KeyDown(e); };
  window_.onPadButton = [this](const PadEvent& e) { Form_PadButton(e); };
  window_.onUnload = [this](bool& cancel) { Form_Unload(cancel); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

Frm_Main::~Frm_Main() = default;

std::optional<std::string> Frm_Main::LoadRes() {
  CGDISurface* const surfaces[] = {&bkPic,     &namePic[0],  &namePic[1],
                                   &bbrodePic, &topPic[0],   &topPic[1],
                                   &dunniPic[0], &dunniPic[1], &verPic};
  static_assert(std::size(surfaces) == kTitlePictureFiles.size());
  for (std::size_t i = 0; i < kTitlePictureFiles.size(); ++i) {
    const std::string file = titlePicturePath(values_, kTitlePictureFiles[i]).string();
    if (const EngineResult read = surfaces[i]->Read(file); !read) return pictureError(*read.error);
  }
  return std::nullopt;
}

TitleStage::Outcome Frm_Main::Form_Load() {
  values_.record = loadSCOForTitle(values_.recordFile, values_.record);
  values_.soundSettings.musicOn = values_.record.musicOn;
  if (auto error = LoadRes()) {
    return {TitleStage::End::kFailed, std::move(*error)};
  }
  window_.setCaption(values_.language.lngText[kCaptionText]);
  cursorState_.reset();
  m_GDIEngine = std::make_unique<CGameEngine>();
  m_GDIEngine->Create(*this, host_, engineClock_);
  backBuffer.Create(642, 482);
  // The window shows its first frame as it appears, rather than black for
  // the two frame periods until the loop's first frame is due; the engine
  // draws every frame, so the window composes nothing of its own.
  m_GDIEngine_GameRefresh();
  window_.setDrawnByProgram(true);
  window_.show();
  host_.present(backBuffer);
  if (onFramePresented) onFramePresented();
  // The title music plays whatever the music switch says, at the level a
  // new stream has.
  titleMusic_ = values_.audio.openStream(mapAppPath(values_.appFolder, "\\sound\\titback.ogg"));
  values_.audio.playStream(titleMusic_, true);
  life_ = Life::kRunning;
  m_GDIEngine->StartGame();
  return {TitleStage::End::kShown, {}};
}

void Frm_Main::m_GDIEngine_GameRefresh() {
  // The frame drawn last time has just been put on the screen (the first,
  // drawn before the window shows, is put there by Form_Load).
  if (life_ != Life::kLoading && onFramePresented) onFramePresented();
  CGDISurface& b = backBuffer;
  b.Clear();
  const int a = roundEven(std::abs(std::sin(0.12f * t())) * 210);
  const int bo = roundEven(std::abs(std::sin(0.07f * t())) * 180);
  b.FastBltClip(bkPic, -a, -bo, bo, a, 660, 853);
  b.EffectBltClipAlpha(topPic[0], 0, 154, 0, 0, topPic[1].Height(), topPic[1].Width(), topPic[1],
                       kOpaqueAlpha);
  const int c = roundEven(std::abs(std::cos(1.4f * t())) * 9);
  const int h = dunniPic[1].Height() / kBubbleFrames;
  const int d = (kBubbleFrames - 1 - c) * h;
  b.EffectBltClipAlpha(dunniPic[0], 285, 229 - d, d, 0, d + h, dunniPic[1].Width(), dunniPic[1],
                       kOpaqueAlpha);
  const int e = roundEven(std::abs(std::sin(0.8f * t())) * 40);
  const int f = roundEven(std::abs(std::sin(1.4f * t())) * 28);
  b.EffectBltClipAlpha(namePic[0], 120 + e, 70 + f, 0, 0, namePic[0].Height(), namePic[0].Width(),
                       namePic[1], kOpaqueAlpha);
  hoverFlag_ = buttons_.DrawButton(b, mouseX_, mouseY_, keySelection_) ? 1 : 0;
  b.Blt(bbrodePic, 0, 0);
  b.Blt(verPic, 455, 8);
}

void Frm_Main::m_GDIEngine_GameExit() {
  if (life_ == Life::kExiting) {
    // The exit button: the program ends, with nothing more to close.
    life_ = Life::kExited;
    values_.desktop->quit();
    return;
  }
  // The window closes on Timer1, after the engine's pass has returned.
  life_ = Life::kClosed;
  Timer1.setEnabled(true);
}

void Frm_Main::Form_MouseMove(float x, float y) {
  const std::int32_t movedX = std::int32_t(std::nearbyint(x));
  const std::int32_t movedY = std::int32_t(std::nearbyint(y));
  // A pointer that moves takes the selection back from the keys; a motion
  // report without a move (the window appearing under a still pointer)
  // does not.
  if (movedX != mouseX_ || movedY != mouseY_) keySelection_.reset();
  mouseX_ = movedX;
  mouseY_ = movedY;
  const PointerEntry entry = hoverFlag_ == 1 ? PointerEntry::kButton : PointerEntry::kNormal;
  if (entry != cursorState_) {
    values_.desktop->setClassCursor(CursorClass::kWindowSurface, values_.cursorTable[entry]);
    cursorState_ = entry;
  }
}

void Frm_Main::Form_MouseDown(int button) {
  if (button == kLeftButton) LeftMouseClick();
}

void Frm_Main::LeftMouseClick() {
  // The position of the last move counts, not the press's own.
  if (const auto index = buttons_.buttonAt(mouseX_, mouseY_)) myButton_Click(*index);
}

void Frm_Main::myButton_Click(int index) {
  // One button only: the first taken leaves the title.
  if (buttonTaken()) return;
  switch (index) {
    case kUnrankedGameButton:
    case kRankedGameButton: {
      // The game window opens on the loop, once this handler has returned;
      // the title closes after it.
      const bool unranked = index == kUnrankedGameButton;
      values_.desktop->post([handOver = handOver_, unranked] { handOver(unranked); });
      window_.unload();
      values_.soundTable.PlayEffect(kEffectHandOver);
      break;
    }
    case kExitButton:
      life_ = Life::kExiting;
      values_.soundTable.release();
      if (m_GDIEngine) m_GDIEngine->ExitGame(true);
      break;
    default:
      break;
  }
}

void Frm_Main::Form_Unload(bool& cancel) {
  switch (life_) {
    case Life::kRunning:
      // The first request to close (a game button, the close button, the
      // session's end): the music stops and the engine ends its loop; the
      // window closes after it.
      life_ = Life::kLeaving;
      values_.audio.stopChannel(titleMusic_);
      if (m_GDIEngine) m_GDIEngine->ExitGame(true);
      cancel = true;
      break;
    case Life::kLeaving:
    case Life::kExiting:
      cancel = true;  // the engine's loop is ending: the window closes after it
      break;
    case Life::kLoading:
    case Life::kClosed:
    case Life::kExited:
      break;
  }
}

void Frm_Main::Timer1_Timer() {
  Timer1.setEnabled(false);
  // The engine's loop has ended and returned: it goes, then the window.
  m_GDIEngine.reset();
  window_.unload();
}

std::optional<std::string> TitleScreen::LoadTitleButtons(ProgramValues& values) {
  return titleButtons_.LoadTitleButtons(values, "TitleButton");
}

TitleStage::Outcome TitleScreen::showFrmMain(ProgramValues& values) {
  frmMain_ = std::make_unique<Frm_Main>(values, titleButtons_, handOver_);
  frmMain_->onFramePresented = onFramePresented;
  return frmMain_->Form_Load();
}

}  // namespace kirrik
