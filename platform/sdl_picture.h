#pragma once
// Inside the platform layer only: moving pixels between SDL surfaces and
// Pictures.
#include <SDL.h>

#include "platform/picture.h"

namespace kirrik {

// A copy of `surface` as a Picture (converted to 0xAARRGGBB; a colour key
// becomes alpha 0), or null when SDL cannot convert it.
PictureRef pictureFromSurface(SDL_Surface* surface);

}  // namespace kirrik
