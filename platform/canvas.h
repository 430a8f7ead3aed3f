#pragma once
// A clipped view of a 32-bit pixel buffer (0xAARRGGBB, the format of
// Picture) that controls paint themselves into. Coordinates are relative to
// the view's origin; everything drawn is clipped to the view's area.
//
// The buffer may hold more pixels than the logical size (a dense display):
// with a scale s, drawing stays in logical coordinates and each logical
// rectangle covers the device pixels between its edges, left = round(x * s)
// and right = round((x + w) * s) in the buffer's logical coordinates, so
// that neighbouring rectangles meet without a gap or an overlap at any
// scale. Pictures are drawn over those device pixels at the density they
// have (Picture::atSize).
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

// The device pixels of a logical rectangle at `scale`, from its edges.
Rect deviceRect(const Rect& logical, double scale);
// The device pixels that anything of a logical rectangle can touch: its
// edges rounded outwards (for areas to compose again).
Rect deviceCover(const Rect& logical, double scale);
// round(logical * scale), halves rounded up.
int deviceEdge(int logical, double scale);

class Canvas {
 public:
  // The whole buffer, `pitch` pixels from one row to the next; width and
  // height count device pixels, `scale` device pixels a logical one.
  Canvas(std::uint32_t* pixels, int width, int height, int pitch, double scale = 1);

  // A view whose origin is `area`'s top-left corner (in this view's
  // coordinates) and whose clip is `area` within this view's clip.
  Canvas within(const Rect& area) const;
  // The same view, its clip cut to `area` (in this view's coordinates).
  Canvas clippedTo(const Rect& area) const;
  // The same, cut to every device pixel that `area` touches.
  Canvas clippedToCover(const Rect& area) const;

  // The part of the view that can still be drawn on, in view coordinates
  // (at a fractional scale, the logical pixels it touches).
  Rect clip() const;

  double scale() const { return scale_; }
  // The same pixels as a view of scale 1 whose origin is this view's
  // origin's device pixel: for drawing what is made at the device's size,
  // such as text rendered for it.
  Canvas atDevicePixels() const;
  // The device pixels of a logical rectangle of this view, relative to the
  // origin of atDevicePixels().
  Rect toDevice(const Rect& area) const;

  // Fills with an opaque colour (the alpha byte is ignored).
  void fill(const Rect& area, std::uint32_t argb);
  // Draws a picture or a part of it at (x, y), blending by its alpha.
  void draw(const Picture& picture, int x, int y);
  void draw(const Picture& picture, const Rect& source, int x, int y);
  // Copies a part of a picture as it is, alpha ignored (a plain block copy).
  void copy(const Picture& picture, const Rect& source, int x, int y);

  // Copies one row of pixels (0xAARRGGBB, alpha ignored) to (x, y): the way
  // for a program's own frame, such as the title's engine, onto a control.
  // At a scale above 1 each pixel covers its device pixels.
  void copyRow(int x, int y, std::span<const std::uint32_t> row);

  // The pixel at (x, y) of the view, 0xFFRRGGBB; 0 outside the buffer. At a
  // scale above 1, the device pixel under the logical pixel's centre.
  std::uint32_t pixel(int x, int y) const;

 private:
  // The device pixels of a rectangle in this view's coordinates.
  Rect device(const Rect& area) const;
  template <bool kBlend>
  void put(const Picture& picture, const Rect& source, int x, int y);

  std::uint32_t* pixels_;
  int pitch_;
  double scale_ = 1;
  int originX_ = 0;  // logical, from the buffer's top-left
  int originY_ = 0;
  Rect clip_;  // in device pixels of the buffer
  Rect buffer_;
};

// a over b, both 0xAARRGGBB; the result is opaque when b is.
std::uint32_t blendOver(std::uint32_t a, std::uint32_t b);

}  // namespace kirrik
