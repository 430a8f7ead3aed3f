#pragma once
// The title screen's buttons: pictures placed by the settings file and drawn
// into every frame, each fading in while the pointer is over it and out when
// it leaves. They are not window controls; the title window finds the one
// under the pointer itself.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/program_values.h"
#include "engine/surface.h"

namespace kirrik {

// The opacity at which EffectBltClipAlpha draws a picture whole.
inline constexpr std::int32_t kOpaqueAlpha = 32;
// How far a button's opacity moves in one frame.
inline constexpr std::int32_t kAlphaStep = 2;

struct TitleButton {
  std::int32_t pic = 0;  // row of titleSurfaces that shows the button
  std::int32_t x = 0;
  std::int32_t alpha = 0;  // the opacity it is drawn at in the next frame
  std::int32_t right = 0;  // x plus the picture's width
  std::int32_t y = 0;
  std::int32_t bottom = 0;  // y plus the picture's height

  // Strictly between the edges: a point on x, right, y or bottom is outside.
  bool contains(std::int32_t px, std::int32_t py) const {
    return px > x && px < right && py > y && py < bottom;
  }
};

class TitleButtons {
 public:
  // Reads MaxButton and, for each index i up to it, "Button<i>",
  // "Button<i>_X" and "Button<i>_Y" from `section`, over the pictures of
  // `values.titleSurfaces`. Every button starts at ButtonMinAlpha. Returns an
  // error naming the file, section and key, or nothing (the table then
  // filled).
  [[nodiscard]] std::optional<std::string> LoadTitleButtons(const ProgramValues& values,
                                                           std::string_view section);

  // Draws every button into `target`, in index order, and moves each
  // button's opacity one step: up to full while it is hovered, down until it
  // is below ButtonMinAlpha otherwise. A button is hovered while (mouseX,
  // mouseY) is inside it or, when `selected` holds an index, while it is the
  // selected one (the keys' selection stands in for the pointer). Returns
  // whether any button is hovered (the frame's hover flag).
  bool DrawButton(CGDISurface& target, std::int32_t mouseX, std::int32_t mouseY,
                  std::optional<int> selected = std::nullopt);

  // The lowest index whose button contains the point, if any.
  std::optional<int> buttonAt(std::int32_t mouseX, std::int32_t mouseY) const;

  const std::vector<TitleButton>& buttons() const { return buttons_; }

 private:
  std::vector<TitleButton> buttons_;  // indexes 0 to buttonCount
  std::int32_t minAlpha_ = 0;
  const std::vector<TitleSurfaceRow>* surfaces_ = nullptr;
};

}  // namespace kirrik
