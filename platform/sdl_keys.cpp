/*
 * Translates between SDL's key codes and the program's own, both ways: letters, digits and F1 to
 * F12 by arithmetic on their ranges, and the other keys through one shared table searched in
 * order. A key in neither gives 0 one way and SDLK_UNKNOWN the other.
 */
#include "platform/sdl_keys.h"

#include "platform/events.h"

namespace kirrik {
namespace {

struct KeyPair {
  SDL_Keycode sdl;
  int code;
};

// Keys that are neither letters, digits nor function keys.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, keys::kBackspace},
    {SDLK_TAB, keys::kTab},
    {SDLK_RETURN, keys::kEnter},
    {SDLK_KP_ENTER, keys::kEnter},
    {SDLK_ESCAPE, keys::kEscape},
    {SDLK_SPACE, keys::kSpace},
    {SDLK_PAGEUP, keys::kPageUp},
    {SDLK_PAGEDOWN, keys::kPageDown},
    {SDLK_END, keys::kEnd},
    {SDLK_HOME, keys::kHome},
    {SDLK_LEFT, keys::kLeft},
    {SDLK_UP, keys::kUp},
    {SDLK_RIGHT, keys::kRight},
    {SDLK_DOWN, keys::kDown},
    {SDLK_DELETE, keys::kDelete},
};

}  // namespace

int keyCodeOf(SDL_Keycode key) {
  // SDL's letter keys are lowercase characters and ours are uppercase, so SDLK_c gives 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  // SDL's digit keys equal their ASCII characters, so they pass through unchanged.
  if (key >= SDLK_0 && key <= SDLK_9) return key;
  if (key >= SDLK_F1 && key <= SDLK_F12) return keys::kF1 + (key - SDLK_F1);
  for (const KeyPair& pair : kKeys) {
    if (pair.sdl == key) return pair.code;
  }
  return 0;
}

SDL_Keycode sdlKeyOf(int keyCode) {
  if (keyCode >= 'A' && keyCode <= 'Z') return SDLK_a + (keyCode - 'A');
  if (keyCode >= '0' && keyCode <= '9') return keyCode;
  if (keyCode >= keys::kF1 && keyCode < keys::kF1 + 12) return SDLK_F1 + (keyCode - keys::kF1);
  // kEnter has two entries, so the first match, SDLK_RETURN, is the one returned.
  for (const KeyPair& pair : kKeys) {
    if (pair.code == keyCode) return pair.sdl;
  }
  return SDLK_UNKNOWN;
}

}  // namespace kirrik
