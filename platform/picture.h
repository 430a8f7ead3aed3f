#pragma once
// Pictures: GIF and JPEG files decoded once into immutable 32-bit pixels that
// any number of controls (and the engine) can share without copying.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kirrik {

// A decoded picture. Pixels are 0xAARRGGBB in host byte order, row after row
// from the top, `width` pixels a row with no padding. Alpha is 255 except
// where a GIF's transparent colour was.
class Picture {
 public:
  Picture(int width, int height, std::vector<std::uint32_t> pixels);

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
};

using PictureRef = std::shared_ptr<const Picture>;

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
// at its own size.
PictureLoad loadPicture(const std::filesystem::path& file);

// The same for a GIF or JPEG held in memory (a picture carried inside the
// program); `name` stands for the file in error messages.
PictureLoad decodePicture(std::span<const unsigned char> bytes, std::string_view name);

// The same for a file named the Windows way under the application path
// ("\media\main.jpg").
PictureLoad loadAppPicture(std::string_view windowsPath);

}  // namespace kirrik
