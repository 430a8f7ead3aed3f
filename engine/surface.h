#pragma once
// CGDISurface: an off-screen picture of 16-bit 5-5-5 pixels (engine/pixel.h)
// in plain memory, with a colour key, a clip rectangle for blits into it, a
// frame table of rectangles into its picture, and the blits that put one
// surface onto another (engine/image_library.h has their pixel rules).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_error.h"
#include "engine/frames_file.h"
#include "engine/image_library.h"
#include "engine/picture_source.h"
#include "engine/render_target.h"
#include "engine/text_source.h"

namespace kirrik {

class CGDISurface {
 public:
  // Makes an empty surface of `Width` x `Height` (both 1 to 32767): all pixels
  // 0, colour key magenta, clip rectangle the whole surface, one frame that
  // is the whole picture. False (and the surface empty) for any other size.
  bool Create(int Width, int Height);

  // Loads a GIF or JPEG file through pictureSource(), then its frames file.
  // A missing or undecodable picture gives the loader's error naming the
  // file; a damaged frames file gives error 100.
  EngineResult Read(const std::string& FileName);
  // Takes over a picture that is already loaded, with the default frame.
  EngineResult myRead(SourcePicture tpic);
  // Resets the frame table to the default frame, then reads the frames file
  // of `FileName` if there is one. A frames file that cannot be read (a
  // count below 1, too few records) gives error 100 and leaves the default.
  EngineResult ReadFrames(const std::string& FileName);

  // Copies frame `n` into `dst` if there is such a frame; else leaves `dst`.
  void FrameRect(FrameRecord& dst, std::int16_t n) const;
  // Design only: the engine's design lists it; the program does not call it.
  // The highest frame index minus one (-1 for a single frame): kept as the
  // program always reported it; this is not the number of frames.
  int FrameCount() const { return int(frames_.size()) - 2; }

  // Clearing is done when the pixels are next used, and a plain copy that
  // comes first clears only what it does not cover: a frame that starts by
  // drawing a background over the whole surface never clears it.
  void Clear();
  // Design only: the engine's design lists it; the program does not call it.
  void FillColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);

  // Design only: the engine's design lists them; the program calls none.
  // Copies the whole surface to (0, 0) of the target, or the rectangle of
  // frame `frame` so that its top-left corner lands at (X, Y). What falls
  // outside the target is left out.
  void Render(const RenderTarget& target) const;
  void RenderTo(const RenderTarget& target, std::int32_t X, std::int32_t Y,
                std::int16_t frame) const;

  // Design only: the engine's design lists them; the program calls none.
  // The pixel memory, pitch x Height bytes, out and in. SetData needs at least
  // that many bytes and returns false (copying nothing) otherwise.
  void LoadData(std::vector<std::uint8_t>& data) const;
  bool SetData(std::span<const std::uint8_t> data);

  // Design only: the engine's design lists it; the program does not call it.
  // Writes an uncompressed 16-bit BMP file, rows top first. False if the file
  // cannot be written.
  bool SavePicture(const std::filesystem::path& FileName) const;

  // Design only: the engine's design lists them; the program calls none.
  // Text through textSource(); lines are round(points x 1.3) pixels high.
  void SetFont(const FontDescription& Font);
  // Draws `s` (UTF-8) with its top-left corner at (X, Y) in `color`
  // (0x00BBGGRR), blended by the glyphs' coverage.
  void DrawText(std::int32_t X, std::int32_t Y, std::string_view s, std::uint32_t color);

  // Blits of `src` into this surface, clipped to the clip rectangle. `iT`,
  // `iL`, `iH`, `iW` are the top, left, bottom and right of the part of
  // `src` to draw (bottom and right exclusive). A source rectangle is first
  // cut to `src`'s own size, and a mask to the mask's size.
  void Blt(const CGDISurface& src, std::int32_t X, std::int32_t Y);
  // Design only: the engine's design lists it; the program does not call it.
  void BltClip(const CGDISurface& src, std::int32_t X, std::int32_t Y, std::int32_t iT,
               std::int32_t iL, std::int32_t iH, std::int32_t iW);
  // Design only: the engine's design lists it; the program does not call it.
  // Scale `k` other than 1: nearest-neighbour stretch (image_library.h).
  void BltZoom(const CGDISurface& src, std::int32_t X, std::int32_t Y, std::int32_t iH,
               std::int32_t iW, float k);
  // Design only: the engine's design lists it; the program does not call it.
  void FastBlt(const CGDISurface& src, std::int32_t X, std::int32_t Y);
  void FastBltClip(const CGDISurface& src, std::int32_t X, std::int32_t Y, std::int32_t iT,
                   std::int32_t iL, std::int32_t iH, std::int32_t iW);
  // Design only: the engine's design lists it; the program does not call it.
  // `style` 0 constant-level blend, 1 additive, 2 subtractive; any other
  // style draws nothing.
  void EffectBlt(const CGDISurface& src, std::int32_t style, std::int32_t X, std::int32_t Y,
                 std::uint8_t effect, std::int32_t frame);
  // Design only: the engine's design lists it; the program does not call it.
  // `style` as for EffectBlt: 0 constant-level blend, 1 additive, 2
  // subtractive; any other style draws nothing.
  void EffectBltClip(const CGDISurface& src, std::int32_t X, std::int32_t Y, std::uint8_t effect,
                     std::int32_t iT, std::int32_t iL, std::int32_t iH, std::int32_t iW,
                     std::int32_t style);
  // Blend through the mask `alpha` (a greyscale picture of the source's size)
  // at level `alpha2`, 0 to 32; a level outside acts as the nearer end.
  void EffectBltClipAlpha(const CGDISurface& src, std::int32_t X, std::int32_t Y, std::int32_t iT,
                          std::int32_t iL, std::int32_t iH, std::int32_t iW,
                          const CGDISurface& alpha, std::int32_t alpha2);
  // Design only: the engine's design lists it; the program does not call it.
  // Stores the clip rectangle (right and bottom inclusive) as given; blits
  // use its overlap with the surface.
  void SetClipper(std::int32_t Left, std::int32_t top, std::int32_t Right, std::int32_t Bottom);

  // The pixel memory. A keyed copy from this surface, or a mask blend
  // through it, keeps where its work lies until the pixels change through
  // this class: a pointer taken from ptr() or row() is for changes made
  // before the surface is next drawn from.
  std::uint8_t* ptr() { return pixels_.empty() ? nullptr : bytes(); }
  const std::uint8_t* ptr() const { return pixels_.empty() ? nullptr : bytes(); }
  std::int16_t Width() const { return width_; }
  std::int16_t Height() const { return height_; }
  std::int32_t pitch() const { return pitch_; }
  std::int32_t TranColor() const { return tranColor_; }
  void setTranColor(std::int32_t color) { tranColor_ = color; }
  const Rect32& clipRect() const { return clip_; }

  // The pixel at (x, y), which must be inside the surface.
  Pixel16 pixel(int x, int y) const { return row(y)[x]; }
  void setPixel(int x, int y, Pixel16 p) { row(y)[x] = p; }
  Pixel16* row(int y) { return reinterpret_cast<Pixel16*>(bytes() + std::ptrdiff_t(y) * pitch_); }
  const Pixel16* row(int y) const {
    return reinterpret_cast<const Pixel16*>(bytes() + std::ptrdiff_t(y) * pitch_);
  }

 private:
  // Becomes a new surface, as Create makes it, holding `pixels`: rows of
  // surfacePitch(Width) bytes. False (and the surface empty) for a size out
  // of range or pixels that do not fill it.
  bool takePixels(int Width, int Height, std::vector<Pixel16> pixels);

  enum class Rule { kKeyed, kPlain, kBlend, kAdditive, kSubtractive };
  // The rules of the Effect blits' `style` 0, 1 and 2.
  static constexpr Rule kEffectStyles[] = {Rule::kBlend, Rule::kAdditive, Rule::kSubtractive};

  // The pixel memory for reading, with a pending Clear done first, and for
  // writing, which also drops the spans kept for the old pixels.
  std::uint8_t* bytes() {
    settleClear();
    keyedSpans_.reset();
    maskSpans_.reset();
    return reinterpret_cast<std::uint8_t*>(pixels_.data());
  }
  const std::uint8_t* bytes() const {
    settleClear();
    return reinterpret_cast<const std::uint8_t*>(pixels_.data());
  }
  void settleClear() const;
  // A pending Clear, done around `dest` (right and bottom exclusive), which
  // the caller is about to cover.
  void clearAround(const Rect32& dest);
  // The spans of this surface as a keyed picture, and as a mask.
  const SpanTable& keyedSpans() const;
  const SpanTable& maskSpans() const;
  // The source rectangle of frame 0 (or `frame`) of `src`, or false when
  // `src` has no such frame.
  static bool sourceFrame(const CGDISurface& src, int frame, FrameRecord& out);
  // Copies `area` of this surface to (X, Y) of the target, clipped to both.
  void copyOut(const RenderTarget& target, const FrameRecord& area, std::int32_t X,
               std::int32_t Y) const;
  // Clips and runs one pixel rule; the shared steps of every blit.
  void blit(const CGDISurface& src, std::int32_t X, std::int32_t Y, FrameRecord area, Rule rule,
            std::uint8_t level);
  // Prepares clipping: false when nothing is left. `area` is cut to the
  // `limitW` x `limitH` source first.
  bool clipArea(std::int32_t X, std::int32_t Y, FrameRecord area, int limitW, int limitH,
                float scale, Rect32& dest, Rect32& srcRect) const;

  // A Clear waits until the pixels are next used, which may be a read of a
  // const surface: the wait and the spans below are kept out of the
  // surface's constness (one thread draws).
  mutable std::vector<Pixel16> pixels_;  // pitch / 2 x height_
  mutable bool clearPending_ = false;
  mutable std::shared_ptr<const SpanTable> keyedSpans_;  // made for keyedSpansKey_
  mutable std::int32_t keyedSpansKey_ = 0;
  mutable std::shared_ptr<const SpanTable> maskSpans_;
  std::int16_t width_ = 0;
  std::int16_t height_ = 0;
  std::int32_t pitch_ = 0;  // bytes a row: 2 x width rounded up to a multiple of 4
  std::int32_t tranColor_ = kMagenta555;
  Rect32 clip_{0, 0, -1, -1};
  std::vector<FrameRecord> frames_;
  FontDescription font_;
  int fontPixelHeight_ = 0;  // 0 until SetFont
};

}  // namespace kirrik
