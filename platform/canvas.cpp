#include "platform/canvas.h"

#include <algorithm>

namespace kirrik {

Rect Rect::intersect(const Rect& other) const {
  const int left = std::max(x, other.x);
  const int top = std::max(y, other.y);
  const int r = std::min(right(), other.right());
  const int b = std::min(bottom(), other.bottom());
  return {left, top, std::max(0, r - left), std::max(0, b - top)};
}

std::uint32_t blendOver(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t alpha = a >> 24;
  if (alpha == 255) return a;
  if (alpha == 0) return b;
  const std::uint32_t inverse = 255 - alpha;
  const auto channel = [&](int shift) {
    const std::uint32_t value =
        (((a >> shift) & 0xFF) * alpha + ((b >> shift) & 0xFF) * inverse + 127) / 255;
    return value << shift;
  };
  const std::uint32_t outAlpha = alpha + ((b >> 24) * inverse + 127) / 255;
  return (outAlpha << 24) | channel(16) | channel(8) | channel(0);
}

Canvas::Canvas(std::uint32_t* pixels, int width, int height, int pitch)
    : pixels_(pixels), pitch_(pitch), clip_{0, 0, width, height}, buffer_{0, 0, width, height} {}

Canvas::Canvas(std::uint32_t* pixels, int pitch, int originX, int originY, Rect clip)
    : pixels_(pixels), pitch_(pitch), originX_(originX), originY_(originY), clip_(clip) {}

Rect Rect::unite(const Rect& other) const {
  if (other.empty()) return *this;
  if (empty()) return other;
  const int left = std::min(x, other.x);
  const int top = std::min(y, other.y);
  return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

Canvas Canvas::clippedTo(const Rect& area) const {
  Canvas view = *this;
  view.clip_ = clip_.intersect(area.movedBy(originX_, originY_));
  return view;
}

Canvas Canvas::within(const Rect& area) const {
  Canvas view(pixels_, pitch_, originX_ + area.x, originY_ + area.y,
              clip_.intersect(area.movedBy(originX_, originY_)));
  view.buffer_ = buffer_;
  return view;
}

void Canvas::fill(const Rect& area, std::uint32_t argb) {
  const Rect target = area.movedBy(originX_, originY_).intersect(clip_);
  const std::uint32_t opaque = argb | 0xFF000000u;
  for (int y = target.y; y < target.bottom(); ++y) {
    std::fill_n(pixels_ + std::size_t(y) * pitch_ + target.x, target.width, opaque);
  }
}

template <bool kBlend>
void Canvas::put(const Picture& picture, const Rect& source, int x, int y) {
  const Rect from = source.intersect({0, 0, picture.width(), picture.height()});
  // Where the source lands, then cut to the clip; the source follows the cut.
  const Rect landed{originX_ + x + (from.x - source.x), originY_ + y + (from.y - source.y),
                    from.width, from.height};
  const Rect target = landed.intersect(clip_);
  if (target.empty()) return;
  const int sourceX = from.x + (target.x - landed.x);
  const int sourceY = from.y + (target.y - landed.y);
  for (int row = 0; row < target.height; ++row) {
    const std::uint32_t* in = picture.row(sourceY + row) + sourceX;
    std::uint32_t* out = pixels_ + std::size_t(target.y + row) * pitch_ + target.x;
    if (kBlend && !picture.opaque()) {
      for (int i = 0; i < target.width; ++i) out[i] = blendOver(in[i], out[i]);
    } else if (kBlend) {
      std::copy_n(in, target.width, out);
    } else {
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
  const Rect landed{originX_ + x, originY_ + y, int(row.size()), 1};
  const Rect target = landed.intersect(clip_);
  if (target.empty()) return;
  const std::uint32_t* in = row.data() + (target.x - landed.x);
  std::uint32_t* out = pixels_ + std::size_t(target.y) * pitch_ + target.x;
  for (int i = 0; i < target.width; ++i) out[i] = in[i] | 0xFF000000u;
}

std::uint32_t Canvas::pixel(int x, int y) const {
  const int bx = originX_ + x;
  const int by = originY_ + y;
  if (!buffer_.contains(bx, by)) return 0;
  return pixels_[std::size_t(by) * pitch_ + bx];
}

}  // namespace kirrik
