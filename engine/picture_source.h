#pragma once
// How the engine gets pictures from files: the program installs a loader
// (GIF and JPEG through the platform layer); tests install one that makes
// pictures in memory.
#include <cstdint>
#include <string>
#include <vector>

namespace kirrik {

// A decoded picture: `width` x `height` pixels 0x??RRGGBB (the top byte is
// ignored), row after row from the top, with no padding.
struct SourcePicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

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
