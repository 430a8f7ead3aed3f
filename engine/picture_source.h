#pragma once
// How the engine gets pictures from files: the program installs a loader
// (GIF and JPEG through the platform layer); tests install one that makes
// pictures in memory.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/pixel.h"

namespace kirrik {

// Bytes from one row of a surface's pixels to the next: two a pixel, rounded
// up to a multiple of four.
constexpr int surfacePitch(int width) { return (2 * width + 2) & ~3; }

// A decoded picture in the surfaces' own form, so that a surface takes its
// pixels over as they are: `width` x `height` 5-5-5 pixels, row after row
// from the top, each row surfacePitch(width) bytes (a padding pixel is 0).
// The loader makes it, which for the title's pictures is on a thread of its
// own while the program's thread sets up the window system.
struct SourcePicture {
  int width = 0;
  int height = 0;
  std::vector<Pixel16> pixels;
};

// A picture of 0x??RRGGBB pixels (the top byte is ignored), rows without
// padding, in that form.
SourcePicture sourcePictureFromXrgb(int width, int height, std::span<const std::uint32_t> xrgb);

// The outcome of loading: the picture, or an error message naming the file.
struct PictureResult {
  SourcePicture picture;
  std::string error;
  bool ok = false;
};

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual PictureResult load(const std::string& file) = 0;
};

// The loader every surface's Read uses; none until the program sets one.
void setPictureSource(PictureSource* source);
PictureSource* pictureSource();

// Makes `source` the loader while it lives, then puts back the one before.
class PictureSourceScope {
 public:
  explicit PictureSourceScope(PictureSource* source) : before_(pictureSource()) {
    setPictureSource(source);
  }
  ~PictureSourceScope() { setPictureSource(before_); }
  PictureSourceScope(const PictureSourceScope&) = delete;
  PictureSourceScope& operator=(const PictureSourceScope&) = delete;

 private:
  PictureSource* before_;
};

}  // namespace kirrik
