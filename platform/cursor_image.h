#pragma once
// The picture inside a .cur file: the image of the directory entry with the
// most colours (the first of equals), a Windows bitmap of 1, 4, 8, 24 or 32
// bits a pixel, rows from the bottom up, followed by its AND mask (a set bit
// leaves the pixel see-through). A 32-bit pixel keeps its own alpha unless
// the mask makes it opaque; others are opaque where the mask bit is clear.
#include <span>
#include <string>

#include "platform/picture.h"

namespace kirrik {

struct CursorImage {
  PictureRef picture;   // null when the image cannot be read
  std::string problem;  // why not ("damaged: ...")
};

CursorImage decodeCursorImage(std::span<const unsigned char> bytes);

}  // namespace kirrik
