#include "window/help_panel.h"

#include <algorithm>

#include "platform/events.h"
#include "window/help_text.h"
#include "window/text_fit.h"

namespace kirrik {
namespace {

// The panel lies over the board, as the other panels do.
constexpr Rect kBounds{23, 23, 452, 437};
constexpr Rect kView{18, 44, 410, 350};
constexpr int kLine = 17;        // logical pixels from one line to the next
constexpr int kKeyWidth = 180;   // the column of the keys
constexpr int kTrackX = 436;     // the scroll thumb's track, beside the view

// Colours 0x00BBGGRR: the frame's deep red, its gold and a light ink.
constexpr std::uint32_t kPanelColour = 0x2A1250;
constexpr std::uint32_t kTrackColour = 0x3A2068;
constexpr std::uint32_t kGold = 0x48C0F8;
constexpr std::uint32_t kInk = 0xF4F0F0;
constexpr std::uint32_t kDim = 0xC0B4B8;

const FontSpec kTitleFont{"Verdana", 12, true};
const FontSpec kHeadingFont{"Verdana", 9.75, true};
const FontSpec kTextFont{"Verdana", 9, false};
const FontSpec kKeyFont{"Verdana", 9, true};
const FontSpec kFooterFont{"Verdana", 7.5, false};

Label& addText(Container& parent, const Rect& bounds, std::string text, const FontSpec& font,
               std::uint32_t colour) {
  Label& label = parent.add<Label>(bounds, std::move(text));
  label.setFont(font);
  label.setForeColour(colour);
  label.setTransparent(true);
  // Clicks pass to the panel.
  label.setEnabled(false);
  return label;
}

}  // namespace

HelpPanel::HelpPanel(Window& window) {
  panel_ = &window.add<PictureBox>(kBounds, kPanelColour);
  panel_->setVisible(false);
  addText(*panel_, {kView.x, 12, kView.width, 22}, kHelpTitle, kTitleFont, kGold);
  view_ = &panel_->add<PictureBox>(kView, kPanelColour);
  view_->setEnabled(false);
  content_ = &view_->add<PictureBox>(Rect{0, 0, kView.width, 0}, kPanelColour);
  content_->setEnabled(false);
  int y = 0;
  for (const HelpLine& line : helpLines()) {
    switch (line.style) {
      case HelpLine::Style::kHeading:
        if (y > 0) y += kLine / 2;
        addText(*content_, {0, y, kView.width, kLine + 2}, line.text, kHeadingFont, kGold);
        y += kLine + 4;
        break;
      case HelpLine::Style::kText:
        for (std::string& part : wrapToWidth(line.text, kTextFont, kView.width)) {
          addText(*content_, {0, y, kView.width, kLine}, std::move(part), kTextFont, kInk);
          y += kLine;
        }
        y += 4;
        break;
      case HelpLine::Style::kKey: {
        // The key and what it does side by side, each broken to its column.
        int keyY = y;
        for (std::string& part : wrapToWidth(line.key, kKeyFont, kKeyWidth - 8)) {
          addText(*content_, {0, keyY, kKeyWidth - 8, kLine}, std::move(part), kKeyFont, kGold);
          keyY += kLine;
        }
        for (std::string& part : wrapToWidth(line.text, kTextFont, kView.width - kKeyWidth)) {
          addText(*content_, {kKeyWidth, y, kView.width - kKeyWidth, kLine}, std::move(part),
                  kTextFont, kInk);
          y += kLine;
        }
        y = std::max(y, keyY);
        break;
      }
    }
  }
  content_->resize(kView.width, y);
  PictureBox& track = panel_->add<PictureBox>(Rect{kTrackX, kView.y, 4, kView.height}, kTrackColour);
  track.setEnabled(false);
  thumb_ = &track.add<PictureBox>(Rect{0, 0, 4, kView.height}, kGold);
  thumb_->setEnabled(false);
  // The keys of the panel, at its foot, on as many lines as they take.
  const int footWidth = kBounds.width - 2 * kView.x;
  int footY = kView.y + kView.height + 6;
  for (std::string& part : wrapToWidth(kHelpFooter, kFooterFont, footWidth)) {
    addText(*panel_, {kView.x, footY, footWidth, 13}, std::move(part), kFooterFont, kDim);
    footY += 13;
  }
  scrollTo(0);
}

void HelpPanel::show() {
  scrollTo(0);
  panel_->setVisible(true);
}

void HelpPanel::hide() { panel_->setVisible(false); }

int HelpPanel::maxScroll() const {
  return std::max(0, content_->bounds().height - view_->bounds().height);
}

void HelpPanel::scrollTo(int pixels) {
  scroll_ = std::clamp(pixels, 0, maxScroll());
  content_->move(0, -scroll_);
  // The thumb is as long as the share of the text in view, and stands
  // where the view does.
  const int track = view_->bounds().height;
  const int height = content_->bounds().height;
  const int length = height <= track ? track : std::max(12, track * track / height);
  const int top = maxScroll() == 0 ? 0 : (track - length) * scroll_ / maxScroll();
  thumb_->setBounds({0, top, 4, length});
}

HelpPanel::Action HelpPanel::key(int keyCode) {
  const int page = view_->bounds().height - kLine;
  switch (keyCode) {
    case keys::kUp:
      scrollTo(scroll_ - kLine);
      break;
    case keys::kDown:
      scrollTo(scroll_ + kLine);
      break;
    case keys::kPageUp:
    case keys::kLeft:
      scrollTo(scroll_ - page);
      break;
    case keys::kPageDown:
    case keys::kRight:
      scrollTo(scroll_ + page);
      break;
    case keys::kHome:
      scrollTo(0);
      break;
    case keys::kEnd:
      scrollTo(maxScroll());
      break;
    case keys::kEscape:
    case keys::kF1:
    case keys::kBackspace:
      return Action::kClose;
    case 'B':
      return Action::kOpenPage;
    default:
      break;
  }
  return Action::kNone;
}

void HelpPanel::wheel(int steps) { scrollTo(scroll_ - steps * 3 * kLine); }

}  // namespace kirrik
