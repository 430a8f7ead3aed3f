#include "window/sprites.h"

#include <string>

#include "embedded/sprites.h"

namespace kirrik {
namespace {

// The embedded pictures are checked when they are made (tests decode every
// one), so a failure here can only be a broken build: the cell stays blank.
// A dense display draws from the twin of twice the size ("<stem>@2x.gif").
PictureRef embedded(const std::string& name) {
  const std::string twin = twinPath(name).string();
  return decodePicture(embedded_sprites::find(name), name, embedded_sprites::find(twin)).picture;
}

Sprites decodeAll() {
  Sprites all;
  for (int i = 0; i <= 6; ++i) all.normal[i] = embedded("image1_" + std::to_string(i) + ".gif");
  for (int code = 1; code <= 5; ++code) {
    const std::string digit = std::to_string(code);
    all.hover[code] = embedded("image3_" + digit + ".gif");
    all.shine[code] = embedded("image14_" + digit + ".gif");
    all.lit[code] = embedded("lit_" + digit + ".gif");
    all.litHover[code] = embedded("lit_hover_" + digit + ".gif");
    all.emblem[code] = embedded("image4_" + digit + ".gif");
  }
  for (int code = 1; code <= 4; ++code)
    all.pop[code] = embedded("pop_" + std::to_string(code) + ".gif");
  for (int frame = 0; frame < 3; ++frame) {
    all.blast[frame] = embedded("blast_" + std::to_string(frame) + ".gif");
  }
  all.volumeBar = embedded("volume_bar.gif");
  all.icon = embedded("icon.gif");
  all.cursorRing = embedded("cursor_ring.gif");
  return all;
}

}  // namespace

const Sprites& sprites() {
  static const Sprites decoded = decodeAll();
  return decoded;
}

}  // namespace kirrik
