/*
 * Provides rectangle arithmetic and a Canvas that draws into a caller-owned buffer of 32-bit ARGB
 * pixels at a device scale. Callers work in logical pixels. Each drawing call shifts its rectangle
 * by the canvas origin, rounds its edges to device pixels with deviceEdge, cuts the result to the
 * device-pixel clip, then writes rows spaced pitch_ pixels apart. clippedTo, within and
 * atDevicePixels return copies that point at the same pixels, with a narrower clip, a moved origin
 * or unit scale.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

namespace kirrik {

Rect Rect::intersect(const Rect& other) const {
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  const int r = std::min(right(), other.right());
  const int b = std::min(bottom(), other.bottom());
  // With no overlap, width or height is clamped to 0, while x and y keep the larger corner.
  return {left, top, std::max(0, r - left), std::max(0, b - top)};
}

Rect Rect::unite(const Rect& other) const {
  // An empty rectangle is skipped so that its position does not stretch the union.
  if (other.empty()) return *this;
  if (empty()) return other;
  const int left = std::min(x, other.x);
  const int top = std::min(y, other.y);
  return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

int deviceEdge(int logical, double scale) {
  if (scale == 1) return logical;
  // This rounds half up. At scale 1.5, logical 3 gives floor(5.0) = 5. Rounding each edge on its
  // own lets neighbouring rectangles tile with no gap or overlap.
  return int(std::floor(logical * scale + 0.5));
}

Rect deviceRect(const Rect& logical, double scale) {
  const int left = deviceEdge(logical.x, scale);
  const int top = deviceEdge(logical.y, scale);
  // Width is the rounded right edge minus the rounded left edge. At 1.5, {1, 1} gives left 2 and
  // right floor(3.5) = 3, width 1; {2, 1} gives left 3 and right 5, width 2.
  return {left, top, deviceEdge(logical.right(), scale) - left,
          deviceEdge(logical.bottom(), scale) - top};
}

namespace {

// The logical pixel whose device pixels hold device pixel `device`: the
// last one whose left edge lies at or before it.
int logicalAt(int device, double scale) {
  // The division only estimates. The two loops correct floating error so the result agrees exactly
  // with deviceEdge. At 1.5, device 4 first gives 3, and deviceEdge(3) = 5 > 4 steps it down to 2.
  int logical = int(std::floor((device + 0.5) / scale));
  while (deviceEdge(logical, scale) > device) --logical;
  while (deviceEdge(logical + 1, scale) <= device) ++logical;
  return logical;
}

}  // namespace

Rect deviceCover(const Rect& logical, double scale) {
  if (scale == 1) return logical;
  // Floor and ceil, not rounding, so every device pixel the rectangle partly touches is included.
  // At 1.5, {1, 1} covers device 1 to 3, width 2.
  const int left = int(std::floor(logical.x * scale));
  const int top = int(std::floor(logical.y * scale));
  return {left, top, int(std::ceil(logical.right() * scale)) - left,
          int(std::ceil(logical.bottom() * scale)) - top};
}

std::uint32_t blendOver(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t alpha = a >> 24;
  if (alpha == 255) return a;
  if (alpha == 0) return b;
  const std::uint32_t inverse = 255 - alpha;
  const auto channel = [&](int shift) {
    // Colour channels mix by a's alpha alone, rounded. Red 255 at alpha 128 over opaque black
    // gives (32640 + 127) / 255 = 128.
    const std::uint32_t value =
        (((a >> shift) & 0xFF) * alpha + ((b >> shift) & 0xFF) * inverse + 127) / 255;
    return value << shift;
  };
  // Over an opaque b this gives 128 + 127 = 255.
  const std::uint32_t outAlpha = alpha + ((b >> 24) * inverse + 127) / 255;
  return (outAlpha << 24) | channel(16) | channel(8) | channel(0);
}

// pitch counts pixels, not bytes, since pixels_ is a uint32_t pointer. Both the clip and buffer_
// start as the whole buffer.
Canvas::Canvas(std::uint32_t* pixels, int width, int height, int pitch, double scale)
    : pixels_(pixels),
      pitch_(pitch),
      scale_(scale),
      clip_{0, 0, width, height},
      buffer_{0, 0, width, height} {}

Rect Canvas::device(const Rect& area) const {
  return deviceRect(area.movedBy(originX_, originY_), scale_);
}

Rect Canvas::clip() const {
  // At fractional scales, the result is every logical pixel owning at least one clipped device
  // pixel.
  if (scale_ == 1) return clip_.movedBy(-originX_, -originY_);
  if (clip_.empty()) return {};
  const int left = logicalAt(clip_.x, scale_);
  const int top = logicalAt(clip_.y, scale_);
  const Rect touched{left, top, logicalAt(clip_.right() - 1, scale_) + 1 - left,
                     logicalAt(clip_.bottom() - 1, scale_) + 1 - top};
  return touched.movedBy(-originX_, -originY_);
}

Canvas Canvas::clippedTo(const Rect& area) const {
  Canvas view = *this;
  // Intersecting means a view can only narrow the clip, never widen it.
  view.clip_ = clip_.intersect(device(area));
  return view;
}

Canvas Canvas::clippedToCover(const Rect& area) const {
  Canvas view = *this;
  view.clip_ = clip_.intersect(deviceCover(area.movedBy(originX_, originY_), scale_));
  return view;
}

Canvas Canvas::within(const Rect& area) const {
  Canvas view = clippedTo(area);
  // Later calls measure from the area's top-left, which the clip already bounds.
  view.originX_ += area.x;
  view.originY_ += area.y;
  return view;
}

Canvas Canvas::atDevicePixels() const {
  Canvas view = *this;
  view.scale_ = 1;
  // The origin is rounded the same way as drawn edges, so device coordinates line up with earlier
  // logical drawing.
  view.originX_ = deviceEdge(originX_, scale_);
  view.originY_ = deviceEdge(originY_, scale_);
  return view;
}

Rect Canvas::toDevice(const Rect& area) const {
  return device(area).movedBy(-deviceEdge(originX_, scale_), -deviceEdge(originY_, scale_));
}

void Canvas::fill(const Rect& area, std::uint32_t argb) {
  const Rect target = device(area).intersect(clip_);
  // Alpha is forced to opaque, whatever argb carries.
  const std::uint32_t opaque = argb | 0xFF000000u;
  for (int y = target.y; y < target.bottom(); ++y) {
    std::fill_n(pixels_ + std::size_t(y) * pitch_ + target.x, target.width, opaque);
  }
}

template <bool kBlend>
void Canvas::put(const Picture& logical, const Rect& source, int x, int y) {
  const Rect from = source.intersect({0, 0, logical.width(), logical.height()});
  // The whole picture lands where its source part lands at (x, y); the
  // part drawn is that part's device pixels, cut to the clip.
  const Rect landed = device({x - source.x, y - source.y, logical.width(), logical.height()});
  // Cutting to landed keeps rounding of the part's edges from reaching beyond the scaled picture.
  const Rect target =
      device({x + (from.x - source.x), y + (from.y - source.y), from.width, from.height})
          .intersect(landed)
          .intersect(clip_);
  if (target.empty()) return;
  const Picture& picture = logical.atSize(landed.width, landed.height);
  // Offsets are measured from landed's corner, because the picture is taken at landed's size.
  const int sourceX = target.x - landed.x;
  const int sourceY = target.y - landed.y;
  for (int row = 0; row < target.height; ++row) {
    const std::uint32_t* in = picture.row(sourceY + row) + sourceX;
    std::uint32_t* out = pixels_ + std::size_t(target.y + row) * pitch_ + target.x;
    // Per-pixel blending is skipped for a picture whose opaque() is true; its rows are copied as
    // they are.
    if (kBlend && !picture.opaque()) {
      for (int i = 0; i < target.width; ++i) out[i] = blendOver(in[i], out[i]);
    } else if (kBlend) {
      std::copy_n(in, target.width, out);
    } else {
      // Copy, unlike draw, always stores full alpha.
      for (int i = 0; i < target.width; ++i) out[i] = in[i] | 0xFF000000u;
    }
  }
}

void Canvas::draw(const Picture& picture, int x, int y) {
  put<true>(picture, {0, 0, picture.width(), picture.height()}, x, y);
}

void Canvas::draw(const Picture& picture, const Rect& source, int x, int y) {
  put<true>(picture, source, x, y);
}

void Canvas::copy(const Picture& picture, const Rect& source, int x, int y) {
  put<false>(picture, source, x, y);
}

void Canvas::copyRow(int x, int y, std::span<const std::uint32_t> row) {
  const Rect landed = device({x, y, int(row.size()), 1});
  const Rect target = landed.intersect(clip_);
  if (target.empty()) return;
  for (int deviceY = target.y; deviceY < target.bottom(); ++deviceY) {
    std::uint32_t* out = pixels_ + std::size_t(deviceY) * pitch_;
    for (int deviceX = target.x; deviceX < target.right(); ++deviceX) {
      // The logical pixel whose device pixels hold this one.
      const int at = scale_ == 1 ? deviceX - landed.x : logicalAt(deviceX, scale_) - (originX_ + x);
      // Clamping keeps rounding at either end of the row from indexing outside it.
      out[deviceX] = row[std::size_t(std::clamp(at, 0, int(row.size()) - 1))] | 0xFF000000u;
    }
  }
}

std::uint32_t Canvas::pixel(int x, int y) const {
  // The pixel is sampled at the device point under the logical pixel's centre. It reads 0 outside
  // the buffer, whatever the clip.
  const int bx = int(std::floor((originX_ + x + 0.5) * scale_));
  const int by = int(std::floor((originY_ + y + 0.5) * scale_));
  if (!buffer_.contains(bx, by)) return 0;
  return pixels_[std::size_t(by) * pitch_ + bx];
}

}  // namespace kirrik
