#pragma once
// Resizing a picture for a display of another density: linear between
// source pixels when enlarging, the average of the covered area when
// reducing, each direction on its own. Colours are weighted by their alpha,
// so that see-through pixels lend no colour to their neighbours.
#include "platform/picture.h"

namespace kirrik {

// `from` resized to width x height (both 1 or more).
PictureRef resample(const Picture& from, int width, int height);

}  // namespace kirrik
