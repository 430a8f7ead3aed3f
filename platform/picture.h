#pragma once
// Pictures: GIF and JPEG files decoded once into immutable 32-bit pixels that
// any number of controls (and the engine) can share without copying.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kirrik {

class Picture;
using PictureRef = std::shared_ptr<const Picture>;

// A decoded picture. Pixels are 0xAARRGGBB in host byte order, row after row
// from the top, `width` pixels a row with no padding. Alpha is 255 except
// where a GIF's transparent colour was.
//
// Its size is in logical pixels. On a denser display it is drawn over more
// device pixels (`atSize`): from its twin of twice the size where it has one
// (the file "<stem>@2x.<ext>" beside it, or the embedded picture of that
// name), else from itself.
class Picture {
 public:
  Picture(int width, int height, std::vector<std::uint32_t> pixels);

  // Where the twin of twice the size comes from: null when there is none.
  using TwinSource = std::function<PictureRef()>;
  // Given once, right after decoding; nothing is read until a draw needs it.
  void setTwinSource(TwinSource source) const;

  // The picture to draw over width x height device pixels: itself at its own
  // size; the twin as it is at the twin's size; else the twin (or, without
  // one, this picture) resampled, made once and kept. A picture keeps at
  // most kKeptSizes such sizes (a display shows a picture at one or two),
  // dropping the oldest. The twin is read only to make a size, and not kept
  // unless it is that size. Drawing happens on one thread (the windows').
  const Picture& atSize(int width, int height) const;
  static constexpr std::size_t kKeptSizes = 3;

  int width() const { return width_; }
  int height() const { return height_; }
  std::span<const std::uint32_t> pixels() const { return pixels_; }
  const std::uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * width_; }
  std::uint32_t at(int x, int y) const { return row(y)[x]; }
  // Every pixel has alpha 255, so drawing it is a plain copy.
  bool opaque() const { return opaque_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
  bool opaque_;
  // Sizes for denser displays: a cache, not part of the picture's value.
  struct Denser;
  mutable std::shared_ptr<Denser> denser_;
};

// The outcome of loading a picture: the picture, or an error message that
// names the file. Loading never throws.
struct PictureLoad {
  PictureRef picture;
  std::string error;

  explicit operator bool() const { return picture != nullptr; }
};

// Loads a GIF or JPEG file, chosen by the file's first bytes (GIF "GIF8",
// JPEG FF D8 FF). Any other content, a missing file or a damaged one gives an
// error. JPEGs are decoded by SDL2_image's JPEG decoder (its only decoder in
// use), GIFs by our own (gif_decoder.h); the first image of a GIF is read,
// at its own size. Its twin (`twinPath`) is read when a denser display first
// draws it.
PictureLoad loadPicture(const std::filesystem::path& file);

// The same for a GIF or JPEG held in memory (a picture carried inside the
// program); `name` stands for the file in error messages. `twin`, when not
// empty, holds the picture of twice the size (which must outlive it).
PictureLoad decodePicture(std::span<const unsigned char> bytes, std::string_view name,
                          std::span<const unsigned char> twin = {});

// "<stem>@2x.<ext>" for "<stem>.<ext>", in the same folder.
std::filesystem::path twinPath(const std::filesystem::path& file);

// The source of the twin of `file` that pictures and pointers keep: it reads
// the twin with `read` only when asked, and gives none when the twin is
// missing (and, through `read`, when it is damaged).
template <typename Ref, typename Read>
std::function<Ref()> lazyTwin(const std::filesystem::path& file, Read read) {
  return [twin = twinPath(file), read]() -> Ref {
    std::error_code error;
    if (!std::filesystem::exists(twin, error)) return nullptr;
    return read(twin);
  };
}

// The same for a file named the Windows way under the application path
// ("\media\main.jpg").
PictureLoad loadAppPicture(std::string_view windowsPath);

}  // namespace kirrik
