/*
 * Fills the button table from the settings file, then draws the buttons and moves their fades once
 * per frame. LoadTitleButtons must succeed before DrawButton reads pictures through surfaces_.
 * surfaces_ points at values.titleSurfaces, so that vector must outlive the table. buttonAt only
 * tests the rectangles that the load computed.
 */
#include "title/title_buttons.h"

#include "app/settings_value.h"

namespace kirrik {

std::optional<std::string> TitleButtons::LoadTitleButtons(const ProgramValues& values,
                                                          std::string_view section) {
  // The last button's number: a title screen has at least one button.
  const WholeSetting count = readWholeSetting(values.settings, section, "MaxButton", 0);
  if (!count) return count.error;
  // The table is built aside and moved in only at the end, so an error on any key leaves the
  // previous buttons, minimum opacity and pictures as they were.
  std::vector<TitleButton> read;
  // The bound is inclusive: MaxButton 2 gives Button0 to Button2, three buttons, and a negative
  // value gives none.
  for (std::int32_t i = 0; i <= count.value; ++i) {
    const std::string key = "Button" + std::to_string(i);
    const WholeSetting pic = readWholeSetting(values.settings, section, key);
    if (!pic) return pic.error;
    const WholeSetting x = readWholeSetting(values.settings, section, key + "_X");
    if (!x) return x.error;
    const WholeSetting y = readWholeSetting(values.settings, section, key + "_Y");
    if (!y) return y.error;
    if (pic.value < 0 || std::size_t(pic.value) >= values.titleSurfaces.size()) {
      return values.settings.INIFileName() + ": key " + key + " in section [" +
             std::string(section) + "] names picture " + std::to_string(pic.value) +
             ", but only pictures 0 to " + std::to_string(values.surfaceCount) + " are loaded";
    }
    const CGDISurface& picture = values.titleSurfaces[std::size_t(pic.value)].picture;
    // The field order is pic, x, alpha, right, y, bottom. A picture 120 wide at x 100 gives right
    // 220, so contains takes x from 101 to 219.
    read.push_back(TitleButton{pic.value, x.value, values.ButtonMinAlpha, x.value + picture.Width(),
                               y.value, y.value + picture.Height()});
  }
  buttons_ = std::move(read);
  minAlpha_ = values.ButtonMinAlpha;
  surfaces_ = &values.titleSurfaces;
  return std::nullopt;
}

bool TitleButtons::DrawButton(CGDISurface& target, std::int32_t mouseX, std::int32_t mouseY,
                              std::optional<int> selected) {
  bool hover = false;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    TitleButton& button = buttons_[i];
    const TitleSurfaceRow& row = (*surfaces_)[std::size_t(button.pic)];
    target.EffectBltClipAlpha(row.picture, button.x, button.y, 0, 0, row.picture.Height(),
                              row.picture.Width(), row.mask, button.alpha);
    // With a selection present, the pointer is ignored for every button.
    const bool hovered = selected ? *selected == int(i) : button.contains(mouseX, mouseY);
    if (hovered) {
      // Opacity rises by 2 until it reaches 32 or more, and falls while at or above the minimum.
      // With minimum 10 it falls 32, 30, …, 10, 8 and rests at 8.
      if (button.alpha < kOpaqueAlpha) button.alpha += kAlphaStep;
      hover = true;
    } else if (button.alpha >= minAlpha_) {
      button.alpha -= kAlphaStep;
    }
  }
  return hover;
}

std::optional<int> TitleButtons::buttonAt(std::int32_t mouseX, std::int32_t mouseY) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].contains(mouseX, mouseY)) return int(i);
  }
  return std::nullopt;
}

}  // namespace kirrik
