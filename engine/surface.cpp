/*
 * Keeps a surface's 5-5-5 pixels in padded rows, with its clip rectangle, frame records and colour
 * key, and draws between surfaces and into render targets. Pixels come from Create, from a picture
 * through the installed loader (Read, then its frames file), or as raw bytes through SetData. Each
 * blit picks a frame with sourceFrame, clips it with clipArea and hands the rest to the GDI
 * routines through blit. Clear only marks the pixels; the zeros are written by settleClear or,
 * around the destination, by clearAround before a plain blit. The span tables are cached, rebuilt
 * when the colour key changes and dropped by Clear.
 */
#include "engine/surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "files/whole_file.h"

namespace kirrik {
namespace {

// The largest side a surface takes, so that width and height fit the 16-bit width_ and height_.
constexpr int kMaxSide = 32767;

// The overlap of two rectangles with inclusive right and bottom.
Rect32 intersectInclusive(const Rect32& a, const Rect32& b) {
  // An empty overlap is not flagged: it comes out with left above right or top above bottom, and
  // callers test for that.
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Little-endian, as the bitmap file fields are stored: 0x0102 gives the bytes 02 then 01; only the
// low 16 bits are written.
void putU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

}  // namespace

// A side outside 1 to kMaxSide passes an empty vector, which takePixels refuses; otherwise the
// rows start zeroed, e.g. 3 by 2 gives 4 pixels a row, 8 in all.
bool CGDISurface::Create(int Width, int Height) {
  const bool allowed = Width >= 1 && Height >= 1 && Width <= kMaxSide && Height <= kMaxSide;
  return takePixels(Width, Height,
                    allowed ? std::vector<Pixel16>(std::size_t(surfacePitch(Width) / 2) * Height, 0)
                            : std::vector<Pixel16>());
}

// The surface is reset first, so a refused call leaves an empty default surface rather than the
// old pixels.
bool CGDISurface::takePixels(int Width, int Height, std::vector<Pixel16> pixels) {
  *this = CGDISurface();
  // The vector must be exactly the padded size: 3 by 2 needs 8 pixels, not 6.
  if (Width < 1 || Height < 1 || Width > kMaxSide || Height > kMaxSide ||
      pixels.size() != std::size_t(surfacePitch(Width) / 2) * std::size_t(Height)) {
    return false;
  }
  width_ = std::int16_t(Width);
  height_ = std::int16_t(Height);
  pitch_ = surfacePitch(Width);
  pixels_ = std::move(pixels);
  // The clip rectangle is inclusive on right and bottom, while the frame record below ends at
  // Width and Height, one past the last pixel.
  clip_ = {0, 0, Width - 1, Height - 1};
  // One frame covering the whole picture, so frame 0 exists after every successful take.
  frames_ = {FrameRecord{0, 0, Width, Height, 0, 0}};
  return true;
}

// A missing loader or a failed load gives kPictureError; a picture the surface refuses gets the
// file name put into its error. A failing frames file is reported after the pixels have already
// been taken.
EngineResult CGDISurface::Read(const std::string& FileName) {
  PictureSource* source = pictureSource();
  if (!source) return {EngineError{kPictureError, "no picture loader is set up", FileName}};
  PictureResult loaded = source->load(FileName);
  if (!loaded.ok) return {EngineError{kPictureError, loaded.error, FileName}};
  if (EngineResult taken = myRead(std::move(loaded.picture)); !taken) {
    taken.error->file = FileName;
    return taken;
  }
  return ReadFrames(FileName);
}

// The error leaves its file empty; Read fills it in.
EngineResult CGDISurface::myRead(SourcePicture tpic) {
  if (!takePixels(tpic.width, tpic.height, std::move(tpic.pixels))) {
    return {EngineError{kPictureError, "the picture is empty or too large for a surface", ""}};
  }
  return {};
}

EngineResult CGDISurface::ReadFrames(const std::string& FileName) {
  // Starts from the single whole-picture frame, so a missing frames file is no error and a bad one
  // still leaves frame 0 usable.
  frames_ = {FrameRecord{0, 0, width_, height_, 0, 0}};
  const std::string name = framesFileName(FileName);
  std::error_code ec;
  // An error while checking counts as no file.
  if (!std::filesystem::exists(name, ec)) return {};
  const EngineError failure{kFramesFileError, kFramesFileMessage, name};
  // The largest count, 32767 records, bounds what is worth reading.
  constexpr std::size_t kMaxBytes = 2 + 32767 * kFrameRecordBytes;
  const FileRead read = readRegularFile(name, kMaxBytes);
  if (read.error) return {failure};
  auto frames = parseFrames(read.data());
  if (!frames) return {failure};
  frames_ = std::move(*frames);
  return {};
}

// A frame number outside the list leaves dst as it was, so RenderTo then draws from its
// value-initialised record.
void CGDISurface::FrameRect(FrameRecord& dst, std::int16_t n) const {
  if (n >= 0 && std::size_t(n) < frames_.size()) dst = frames_[std::size_t(n)];
}

// Only the flag is set here; the span tables built from the old pixels are dropped at once.
void CGDISurface::Clear() {
  clearPending_ = true;
  keyedSpans_.reset();
  maskSpans_.reset();
}

// Writes the deferred zeros, row padding included; it changes pixels_ from a const method, so that
// state must be mutable.
void CGDISurface::settleClear() const {
  if (!clearPending_) return;
  clearPending_ = false;
  std::fill(pixels_.begin(), pixels_.end(), Pixel16(0));
}

// Zeros only what a plain blit to dest will not cover, using dest's right and bottom as exclusive
// ends: with 4 pixels a row and dest columns 1 to 2, pixel 0 and pixels 2 and 3 of each dest row
// are zeroed.
void CGDISurface::clearAround(const Rect32& dest) {
  if (!clearPending_) return;
  clearPending_ = false;
  const int rowPixels = pitch_ / 2;
  const auto zero = [this, rowPixels](int y, int from, int to) {
    if (from < to) std::fill_n(pixels_.data() + std::ptrdiff_t(y) * rowPixels + from, to - from, 0);
  };
  for (int y = 0; y < height_; ++y) {
    if (y < dest.top || y >= dest.bottom) {
      zero(y, 0, rowPixels);
    } else {
      zero(y, 0, dest.left);
      zero(y, dest.right, rowPixels);  // the padding too
    }
  }
}

void CGDISurface::FillColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // An empty surface is left alone.
  if (pixels_.empty()) return;
  clearPending_ = false;  // every pixel is filled anyway
  // The padding at the end of each row is filled too, so one run covers
  // every row however wide the surface is.
  GDIMemset(bytes(), std::int32_t(pixels_.size()), color32_16(r, g, b));
}

// Built from the current pixels and key on first use and cached; rebuilt when tranColor_ differs
// from the key it was built for, or after Clear dropped it. The reference stays good only until
// the cache is replaced.
const SpanTable& CGDISurface::keyedSpans() const {
  if (!keyedSpans_ || keyedSpansKey_ != tranColor_) {
    keyedSpans_ = std::make_shared<const SpanTable>(
        kirrik::keyedSpans(bytes(), pitch_, width_, height_, tranColor_));
    keyedSpansKey_ = tranColor_;
  }
  return *keyedSpans_;
}

// Built without a key, so only Clear or a reset of the whole surface drops it.
const SpanTable& CGDISurface::maskSpans() const {
  if (!maskSpans_) {
    maskSpans_ =
        std::make_shared<const SpanTable>(kirrik::maskSpans(bytes(), pitch_, width_, height_));
  }
  return *maskSpans_;
}

// The whole surface, not frame 0, goes to the target's top-left corner.
void CGDISurface::Render(const RenderTarget& target) const {
  copyOut(target, FrameRecord{0, 0, width_, height_, 0, 0}, 0, 0);
}

void CGDISurface::RenderTo(const RenderTarget& target, std::int32_t X, std::int32_t Y,
                           std::int16_t frame) const {
  FrameRecord area{};
  FrameRect(area, frame);
  copyOut(target, area, X, Y);
}

// Clips the frame to the surface, then maps source (x, y) to target (x + dx, y + dy) and clips
// again to the target. Example: a frame with left 10 drawn at X = -5 gives dx = -15, so sl rises
// to 15 and source column 15 lands on target column 0.
void CGDISurface::copyOut(const RenderTarget& target, const FrameRecord& area, std::int32_t X,
                          std::int32_t Y) const {
  if (pixels_.empty() || !target.pixels) return;
  // The part of the frame that exists in this surface and lands in the target.
  std::int64_t sl = std::max(area.left, 0), st = std::max(area.top, 0);
  std::int64_t sr = std::min<std::int32_t>(area.right, width_);
  std::int64_t sb = std::min<std::int32_t>(area.bottom, height_);
  const std::int64_t dx = std::int64_t(X) - area.left, dy = std::int64_t(Y) - area.top;
  sl = std::max(sl, -dx);
  st = std::max(st, -dy);
  sr = std::min<std::int64_t>(sr, target.width - dx);
  sb = std::min<std::int64_t>(sb, target.height - dy);
  if (sl >= sr || st >= sb) return;
  auto* out = static_cast<std::uint8_t*>(target.pixels);
  for (std::int64_t y = st; y < sb; ++y) {
    const Pixel16* in = row(int(y)) + sl;
    std::uint8_t* line = out + (y + dy) * target.pitch;
    const std::size_t n = std::size_t(sr - sl);
    // kRgb555 takes the row bytes as they are; any other format is written as 32-bit pixels
    // through xrgbFromPixel.
    if (target.format == TargetFormat::kRgb555) {
      std::memcpy(line + (sl + dx) * 2, in, n * 2);
    } else {
      auto* o = reinterpret_cast<std::uint32_t*>(line) + (sl + dx);
      for (std::size_t x = 0; x < n; ++x) o[x] = xrgbFromPixel(in[x]);
    }
  }
}

// The raw pixel bytes in memory order, row padding included; an empty surface gives an empty
// vector.
void CGDISurface::LoadData(std::vector<std::uint8_t>& data) const {
  data.resize(pixels_.size() * 2);
  if (!data.empty()) std::memcpy(data.data(), bytes(), data.size());
}

// Takes the bytes in the layout LoadData gives; shorter data changes nothing and returns false,
// and bytes past the surface's size are ignored.
bool CGDISurface::SetData(std::span<const std::uint8_t> data) {
  const std::size_t n = pixels_.size() * 2;
  if (data.size() < n) return false;
  if (n) std::memcpy(bytes(), data.data(), n);
  return true;
}

// Writes a 16-bit bitmap whose pixel rows are the surface's padded rows as they are: 14 bytes of
// file header, 40 of information header and 4 zero bytes put the rows at offset 58.
bool CGDISurface::SavePicture(const std::filesystem::path& FileName) const {
  const std::uint32_t imageBytes = std::uint32_t(pixels_.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(58 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  putU32(out, 58 + imageBytes);  // file size
  putU32(out, 0);                // two reserved words
  putU32(out, 58);               // offset of the pixel rows
  putU32(out, 40);               // the bitmap information header
  putU32(out, std::uint32_t(std::int32_t(width_)));
  putU32(out, std::uint32_t(-std::int32_t(height_)));  // negative: top row first
  putU16(out, 1);                                      // planes
  putU16(out, 16);                                     // bits per pixel
  putU32(out, 0);                                      // no compression
  putU32(out, imageBytes);
  for (int i = 0; i < 4; ++i) putU32(out, 0);  // resolution and palette fields
  putU32(out, 0);                              // the four zero bytes after the header
  // When ptr() gives null, only the header is written.
  const std::uint8_t* data = ptr();
  if (data) out.insert(out.end(), data, data + imageBytes);
  std::ofstream file(FileName, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  // Success means the stream is still good after the flush; the file closes when it goes out of
  // scope.
  return bool(file.flush());
}

// The pixel height is the points times 1.3: 10 points give 13 pixels, 12 points give 15.6 and so
// 16.
void CGDISurface::SetFont(const FontDescription& Font) {
  font_ = Font;
  // Rounded to nearest, halves to even (the default rounding mode).
  fontPixelHeight_ = int(std::nearbyint(Font.points * 1.3));
}

// Asks the text source for a coverage map of s and mixes the colour into each covered pixel by its
// coverage: 255 gives the colour, 0 leaves the pixel. The colour is read as 0x00BBGGRR, red in the
// low byte.
void CGDISurface::DrawText(std::int32_t X, std::int32_t Y, std::string_view s,
                           std::uint32_t color) {
  TextSource* source = textSource();
  if (!source || pixels_.empty() || s.empty()) return;
  // Falls back to computing the height when SetFont has not given a positive one.
  const int height =
      fontPixelHeight_ > 0 ? fontPixelHeight_ : int(std::nearbyint(font_.points * 1.3));
  const TextCoverage glyphs = source->render(font_, height, s);
  // A coverage buffer smaller than its stated size is ignored rather than read past its end.
  if (glyphs.alpha.size() < std::size_t(glyphs.width) * std::size_t(std::max(glyphs.height, 0))) {
    return;
  }
  // Text is clipped to both the clip rectangle and the surface, inclusive on every side.
  const Rect32 clip = intersectInclusive(clip_, {0, 0, width_ - 1, height_ - 1});
  const int cr = int(color & 0xFF) >> 3, cg = int((color >> 8) & 0xFF) >> 3;
  const int cb = int((color >> 16) & 0xFF) >> 3;
  for (int gy = 0; gy < glyphs.height; ++gy) {
    const std::int64_t y = std::int64_t(Y) + gy;
    if (y < clip.top || y > clip.bottom) continue;
    for (int gx = 0; gx < glyphs.width; ++gx) {
      const std::int64_t x = std::int64_t(X) + gx;
      const int a = glyphs.alpha[std::size_t(gy) * glyphs.width + gx];
      if (x < clip.left || x > clip.right || a == 0) continue;
      Pixel16& p = row(int(y))[x];
      // Integer mix per 5-bit channel: t = 0, c = 31, a = 128 gives 31 * 128 / 255 = 15.
      auto mix = [a](int t, int c) { return t + (c - t) * a / 255; };
      p = pixel555(mix(red5(p), cr), mix(green5(p), cg), mix(blue5(p), cb));
    }
  }
}

// Fails on an empty source or a frame number outside its frame list.
bool CGDISurface::sourceFrame(const CGDISurface& src, int frame, FrameRecord& out) {
  if (src.pixels_.empty() || frame < 0 || std::size_t(frame) >= src.frames_.size()) return false;
  out = src.frames_[std::size_t(frame)];
  return true;
}

// The frame's right and bottom are capped at limitW and limitH, so a caller can limit the drawable
// rows. ClipperRect then shrinks dest and srcRect together using param1, param2 and scale; a
// result of -1 is taken as something left to draw.
bool CGDISurface::clipArea(std::int32_t X, std::int32_t Y, FrameRecord area, int limitW, int limitH,
                           float scale, Rect32& dest, Rect32& srcRect) const {
  if (pixels_.empty()) return false;
  // The source rectangle may come from a frames file: only pixels that exist
  // are drawn. The clip rectangle may reach outside the surface: only pixels
  // that exist are touched.
  srcRect = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, limitW),
             std::min(area.bottom, limitH)};
  const Rect32 clip = intersectInclusive(clip_, {0, 0, width_ - 1, height_ - 1});
  // A clip rectangle wholly outside the surface draws nothing.
  if (clip.left > clip.right || clip.top > clip.bottom) return false;
  dest = {X, Y, 0, 0};
  return ClipperRect(&clip, &dest, &srcRect, area.param1, area.param2, scale) == -1;
}

void CGDISurface::blit(const CGDISurface& src, std::int32_t X, std::int32_t Y, FrameRecord area,
                       Rule rule, std::uint8_t level) {
  if (&src == this) {
    // Drawing a surface onto itself reads a copy, so rows never overlap.
    const CGDISurface copy = src;
    blit(copy, X, Y, area, rule, level);
    return;
  }
  Rect32 dest, s;
  if (!clipArea(X, Y, area, src.width_, src.height_, 1.0f, dest, s)) return;
  // A plain blit covers dest fully, so a pending Clear needs zeros only around it.
  if (rule == Rule::kPlain) clearAround(dest);
  // Every rule but the plain one passes the source's colour key.
  const std::int32_t key = src.tranColor_;
  switch (rule) {
    case Rule::kKeyed:
      GDIBlt_16(bytes(), pitch_, &dest, src.bytes(), src.pitch_, s.left, s.top, key,
                src.keyedSpans());
      break;
    case Rule::kPlain:
      GDIBltFast_16(bytes(), pitch_, &dest, src.bytes(), src.pitch_, s.left, s.top);
      break;
    case Rule::kBlend:
      GDIAlphaBlend_16(bytes(), pitch_, &dest, src.bytes(), src.pitch_, s.left, s.top, key, level);
      break;
    case Rule::kAdditive:
      GDIAdditive_16(bytes(), pitch_, &dest, src.bytes(), src.pitch_, s.left, s.top, key, level);
      break;
    case Rule::kSubtractive:
      GDISubitive_16(bytes(), pitch_, &dest, src.bytes(), src.pitch_, s.left, s.top, key, level);
      break;
  }
}

// Frame 0 with the colour key; frame 0 is the whole picture unless a frames file set it otherwise.
void CGDISurface::Blt(const CGDISurface& src, std::int32_t X, std::int32_t Y) {
  FrameRecord area;
  if (sourceFrame(src, 0, area)) blit(src, X, Y, area, Rule::kKeyed, 0);
}

void CGDISurface::BltClip(const CGDISurface& src, std::int32_t X, std::int32_t Y, std::int32_t iT,
                          std::int32_t iL, std::int32_t iH, std::int32_t iW) {
  FrameRecord area;
  if (!sourceFrame(src, 0, area)) return;
  // Though the arguments are named top, left, height and width, iW and iH become the right and
  // bottom ends, not sizes.
  area.left = iL, area.top = iT, area.right = iW, area.bottom = iH;
  blit(src, X, Y, area, Rule::kKeyed, 0);
}

// Keeps frame 0's left and top, sets right and bottom to iW and iH and scales by k; a k of exactly
// 1 takes the keyed blit path instead.
void CGDISurface::BltZoom(const CGDISurface& src, std::int32_t X, std::int32_t Y, std::int32_t iH,
                          std::int32_t iW, float k) {
  FrameRecord area;
  if (!sourceFrame(src, 0, area)) return;
  area.right = iW, area.bottom = iH;
  if (k == 1.0f) {
    blit(src, X, Y, area, Rule::kKeyed, 0);
    return;
  }
  // A self-draw reads from a copy, as blit does for a k of 1.
  if (&src == this) {
    const CGDISurface copy = src;
    BltZoom(copy, X, Y, iH, iW, k);
    return;
  }
  Rect32 dest, s;
  if (!clipArea(X, Y, area, src.width_, src.height_, k, dest, s)) return;
  GDIBltZoom_16(bytes(), pitch_, &dest, src.bytes(), src.pitch_, &s, src.tranColor_);
}

// Frame 0 without a key: every pixel is copied, and a pending Clear is settled around it.
void CGDISurface::FastBlt(const CGDISurface& src, std::int32_t X, std::int32_t Y) {
  FrameRecord area;
  if (sourceFrame(src, 0, area)) blit(src, X, Y, area, Rule::kPlain, 0);
}

void CGDISurface::FastBltClip(const CGDISurface& src, std::int32_t X, std::int32_t Y,
                              std::int32_t iT, std::int32_t iL, std::int32_t iH, std::int32_t iW) {
  FrameRecord area;
  if (!sourceFrame(src, 0, area)) return;
  area.left = iL, area.top = iT, area.right = iW, area.bottom = iH;
  blit(src, X, Y, area, Rule::kPlain, 0);
}

// style 0 to 2 picks the rule from kEffectStyles and effect is its level; frame is narrowed to 16
// bits before the lookup, so 65536 becomes 0.
void CGDISurface::EffectBlt(const CGDISurface& src, std::int32_t style, std::int32_t X,
                            std::int32_t Y, std::uint8_t effect, std::int32_t frame) {
  FrameRecord area;
  if (style < 0 || style > 2 || !sourceFrame(src, std::int16_t(frame), area)) return;
  blit(src, X, Y, area, kEffectStyles[style], effect);
}

void CGDISurface::EffectBltClip(const CGDISurface& src, std::int32_t X, std::int32_t Y,
                                std::uint8_t effect, std::int32_t iT, std::int32_t iL,
                                std::int32_t iH, std::int32_t iW, std::int32_t style) {
  FrameRecord area;
  if (style < 0 || style > 2 || !sourceFrame(src, 0, area)) return;
  area.left = iL, area.top = iT, area.right = iW, area.bottom = iH;
  blit(src, X, Y, area, kEffectStyles[style], effect);
}

void CGDISurface::EffectBltClipAlpha(const CGDISurface& src, std::int32_t X, std::int32_t Y,
                                     std::int32_t iT, std::int32_t iL, std::int32_t iH,
                                     std::int32_t iW, const CGDISurface& alpha,
                                     std::int32_t alpha2) {
  FrameRecord area;
  // The mask is read with the source's pitch, so it must be as wide as the
  // source; only the rows that both have are drawn.
  if (!sourceFrame(src, 0, area) || alpha.pixels_.empty() || alpha.width_ != src.width_) return;
  // When either input is this surface, both read from one copy taken before drawing.
  if (&src == this || &alpha == this) {
    const CGDISurface copy = *this;
    EffectBltClipAlpha(&src == this ? copy : src, X, Y, iT, iL, iH, iW,
                       &alpha == this ? copy : alpha, alpha2);
    return;
  }
  area.left = iL, area.top = iT, area.right = iW, area.bottom = iH;
  Rect32 dest, s;
  // Rows are capped at the shorter of source and mask, passed to clipArea as its height limit.
  const int rows = std::min(src.height_, alpha.height_);
  if (!clipArea(X, Y, area, src.width_, rows, 1.0f, dest, s)) return;
  GDIAlphaBlendByAlphaChannel2_16(bytes(), pitch_, &dest, src.bytes(), src.pitch_, s.left, s.top,
                                  alpha.bytes(), alpha2, alpha.maskSpans());
}

// Stored as given, inclusive on right and bottom; it may reach outside the surface or be empty,
// since each blit and DrawText intersects it with the surface first.
void CGDISurface::SetClipper(std::int32_t Left, std::int32_t top, std::int32_t Right,
                             std::int32_t Bottom) {
  clip_ = {Left, top, Right, Bottom};
}

}  // namespace kirrik
