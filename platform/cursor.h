#pragma once
// Mouse pointers: shapes read from Windows .cur files, with the hotspot the
// file gives, and the few shapes of the system that controls use by default.
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/picture.h"

namespace kirrik {

class Cursor {
 public:
  // The system's own shapes: the arrow, the text beam, and the double
  // arrows that say an edge or a corner of a window can be dragged.
  enum class System { kArrow, kIBeam, kSizeNWSE, kSizeNESW, kSizeWE, kSizeNS };

  // A shape drawn from a picture, `hotX`, `hotY` pixels from its top-left.
  Cursor(PictureRef picture, int hotX, int hotY);
  explicit Cursor(System shape) : system_(shape) {}

  // Null for a system shape.
  const PictureRef& picture() const { return picture_; }
  int hotX() const { return hotX_; }
  int hotY() const { return hotY_; }
  System system() const { return system_; }

  // The shape at a display of `scale` window pixels a logical one. From 2
  // up it is drawn from the twin of twice the size ("<stem>@2x.cur" beside
  // the file) where there is one: as it is at 2, resampled above; else the
  // picture's pixels repeated (scaled from 1x).
  struct Shape {
    PictureRef picture;
    int hotX = 0;
    int hotY = 0;
  };
  Shape atScale(double scale) const;

  // Where the twin comes from, given once right after reading; nothing is
  // read until a dense display needs the shape.
  void setTwin(std::function<std::shared_ptr<const Cursor>()> source) const {
    twin_ = std::move(source);
  }

 private:
  PictureRef picture_;
  int hotX_ = 0;
  int hotY_ = 0;
  System system_ = System::kArrow;
  mutable std::function<std::shared_ptr<const Cursor>()> twin_;
};

// Null stands for the system's own pointer.
using CursorRef = std::shared_ptr<const Cursor>;

struct CursorLoad {
  CursorRef cursor;
  std::string error;

  explicit operator bool() const { return cursor != nullptr; }
};

// Reads a .cur file. The picture is the image SDL2_image chooses from the
// file (the one with the most colours); the hotspot is that image's own,
// kept inside the picture. A missing or damaged file gives an error that
// names it; callers then keep the system pointer.
CursorLoad loadCursor(const std::filesystem::path& file);

// The same for a cursor file held in memory; `name` stands for the file in
// error messages.
CursorLoad decodeCursor(std::span<const unsigned char> bytes, std::string_view name);

// The shared I-beam of text boxes.
const CursorRef& textCursor();

// The one shared pointer of each system shape.
const CursorRef& systemCursor(Cursor::System shape);

}  // namespace kirrik
