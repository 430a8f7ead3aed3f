#pragma once
// Inside the platform layer only: SDL's key codes and ours, both ways.
#include <SDL.h>

namespace kirrik {

// Our key code of an SDL key (0 for keys we give no code).
int keyCodeOf(SDL_Keycode key);
// The SDL key of one of our key codes (SDLK_UNKNOWN for none).
SDL_Keycode sdlKeyOf(int keyCode);

}  // namespace kirrik
