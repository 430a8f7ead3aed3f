#pragma once
// The pictures the program carries inside itself: the board cells' pictures
// (the stores Image1, Image3 and Image14), the emblems beside the counts
// (Image4), the volume bar, the program's icon and the keyboard cursor's ring.
#include <array>

#include "platform/picture.h"

namespace kirrik {

struct Sprites {
  // Image1: 0 first frame of a bubble's pop, 1 to 4 the bubbles, 5 the bomb,
  // 6 the last frame of a bubble's pop.
  std::array<PictureRef, 7> normal;
  // Image3 and Image14, indexed by code 1 to 5 (index 0 unused).
  std::array<PictureRef, 6> hover;
  std::array<PictureRef, 6> shine;
  // Code 1 to 5 lit with a ring of light: a cell the move under the pointer
  // would remove (index 0 unused).
  std::array<PictureRef, 6> lit;
  // The same with the face a piece shows under the pointer: the cell under
  // the pointer, lit with the rest of its move.
  std::array<PictureRef, 6> litHover;
  // The middle frame of the pop of bubble 1 to 4 (index 0 unused).
  std::array<PictureRef, 5> pop;
  // The three frames of a bomb's blast: flash, fire, smoke.
  std::array<PictureRef, 3> blast;
  // Image4: the large emblem of code 1 to 5 (index 0 unused).
  std::array<PictureRef, 6> emblem;
  PictureRef volumeBar;
  PictureRef icon;
  // The keyboard cursor: a frame 3 pixels around a cell, clear inside.
  PictureRef cursorRing;
};

// Decoded once, on first use, and shared by every cell.
const Sprites& sprites();

}  // namespace kirrik
