#pragma once
// JPEG pictures decoded by libjpeg-turbo straight into the 0xAARRGGBB pixels
// of a Picture: one pass, no copy between formats.
#include <span>
#include <string>

#include "platform/picture.h"

namespace kirrik {

struct JpegDecode {
  PictureRef picture;   // null when the bytes could not be decoded
  std::string problem;  // why not, to follow "picture ... is "
};

// Decodes a whole JPEG file (baseline or progressive, grey or colour).
JpegDecode decodeJpeg(std::span<const unsigned char> bytes);

}  // namespace kirrik
