#include "window/resume_notice.h"

namespace kirrik {
namespace {

// Over the name in the side panel, between the window's own buttons and
// the menu; the colours of the score's box.
constexpr Rect kPlateBounds{494, 32, 140, 34};
constexpr std::uint32_t kPlateColour = 0x160C48;  // the cabinet's dark red
constexpr std::uint32_t kTextColour = 0xE2F7FF;   // cream

}  // namespace

ResumeNotice::ResumeNotice(Window& window)
    : plate_(window.add<PictureBox>(kPlateBounds, kPlateColour)),
      timer_(window.addTimer(kResumeNoticeMs, false)) {
  Label& text = plate_.add<Label>(Rect{0, 8, kPlateBounds.width, 18}, kResumeNoticeText);
  text.setFont({"Verdana", 9.75, true});
  text.setForeColour(kTextColour);
  text.setAlignment(Label::Align::kCentre);
  text.setTransparent(true);
  plate_.setVisible(false);
  plate_.onClick = [this] { hide(); };
  timer_.onTimer = [this] { hide(); };
}

void ResumeNotice::show() {
  plate_.setVisible(true);
  timer_.setEnabled(true);
}

void ResumeNotice::hide() { plate_.setVisible(false); }

}  // namespace kirrik
