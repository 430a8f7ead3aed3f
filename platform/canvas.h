#pragma once
// A clipped view of a 32-bit pixel buffer (0xAARRGGBB, the format of
// Picture) that controls paint themselves into. Coordinates are relative to
// the view's origin; everything drawn is clipped to the view's area.
#include <cstdint>
#include <span>

#include "platform/picture.h"

namespace kirrik {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(int px, int py) const {
    return px >= x && py >= y && px < right() && py < bottom();
  }
  Rect intersect(const Rect& other) const;
  // The smallest rectangle that holds both (an empty one adds nothing).
  Rect unite(const Rect& other) const;
  Rect movedBy(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
  bool operator==(const Rect&) const = default;
};

class Canvas {
 public:
  // The whole buffer, `pitch` pixels from one row to the next.
  Canvas(std::uint32_t* pixels, int width, int height, int pitch);

  // A view whose origin is `area`'s top-left corner (in this view's
  // coordinates) and whose clip is `area` within this view's clip.
  Canvas within(const Rect& area) const;
  // The same view, its clip cut to `area` (in this view's coordinates).
  Canvas clippedTo(const Rect& area) const;

  // The part of the view that can still be drawn on, in view coordinates.
  Rect clip() const { return clip_.movedBy(-originX_, -originY_); }

  // Fills with an opaque colour (the alpha byte is ignored).
  void fill(const Rect& area, std::uint32_t argb);
  // Draws a picture or a part of it at (x, y), blending by its alpha.
  void draw(const Picture& picture, int x, int y);
  void draw(const Picture& picture, const Rect& source, int x, int y);
  // Copies a part of a picture as it is, alpha ignored (a plain block copy).
  void copy(const Picture& picture, const Rect& source, int x, int y);

  // Copies one row of pixels (0xAARRGGBB, alpha ignored) to (x, y): the way
  // for a program's own frame, such as the title's engine, onto a control.
  void copyRow(int x, int y, std::span<const std::uint32_t> row);

  // The pixel at (x, y) of the view, 0xFFRRGGBB; 0 outside the buffer.
  std::uint32_t pixel(int x, int y) const;

 private:
  Canvas(std::uint32_t* pixels, int pitch, int originX, int originY, Rect clip);
  template <bool kBlend>
  void put(const Picture& picture, const Rect& source, int x, int y);

  std::uint32_t* pixels_;
  int pitch_;
  int originX_ = 0;
  int originY_ = 0;
  Rect clip_;  // in buffer coordinates
  Rect buffer_;
};

// a over b, both 0xAARRGGBB; the result is opaque when b is.
std::uint32_t blendOver(std::uint32_t a, std::uint32_t b);

}  // namespace kirrik
