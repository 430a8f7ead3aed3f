#pragma once
// Our own GIF decoder. SDL2_image's GIF decoder corrupts its memory on some
// damaged files (found by fuzzing), so GIFs are read here instead, with
// every field and code checked before it is used. It reads the first image
// of the file, as a picture of that image's size.
#include <span>
#include <string>

#include "platform/picture.h"

namespace kirrik {

struct GifDecode {
  PictureRef picture;
  std::string problem;  // why there is no picture: "damaged", "too large ..."
};

GifDecode decodeGif(std::span<const unsigned char> bytes);

}  // namespace kirrik
