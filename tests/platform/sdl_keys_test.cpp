// SDL's keys and the program's key codes (the Windows virtual-key numbers
// the game's handlers compare with), checked against a table of known
// pairs: a round trip alone passes when both directions are wrong alike.
#include "platform/sdl_keys.h"

#include <gtest/gtest.h>

namespace kirrik {
namespace {

struct KnownKey {
  SDL_Keycode sdl;
  int code;
};

constexpr KnownKey kKnownKeys[] = {
    {SDLK_a, 65},      {SDLK_h, 72},     {SDLK_z, 90},        {SDLK_0, 48},      {SDLK_9, 57},
    {SDLK_F1, 112},    {SDLK_F12, 123},  {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},     {SDLK_RETURN, 13},
    {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32}, {SDLK_END, 35},      {SDLK_HOME, 36},   {SDLK_LEFT, 37},
    {SDLK_UP, 38},     {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},     {SDLK_DELETE, 46}, {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34},
};

TEST(SdlKeys, KnownKeysMapBothWays) {
  for (const KnownKey& key : kKnownKeys) {
    EXPECT_EQ(keyCodeOf(key.sdl), key.code) << SDL_GetKeyName(key.sdl);
    EXPECT_EQ(sdlKeyOf(key.code), key.sdl) << key.code;
  }
}

TEST(SdlKeys, TheKeypadsEnterIsEnterAndOtherKeysHaveNoCode) {
  EXPECT_EQ(keyCodeOf(SDLK_KP_ENTER), 13);
  EXPECT_EQ(sdlKeyOf(13), SDLK_RETURN) << "Enter goes back to the main Return key";
  for (const SDL_Keycode key : {SDLK_F13, SDLK_LSHIFT, SDLK_KP_1, SDLK_INSERT, SDLK_UNKNOWN}) {
    EXPECT_EQ(keyCodeOf(key), 0) << SDL_GetKeyName(key);
  }
  for (const int code : {0, 64, 91, 124, 200}) EXPECT_EQ(sdlKeyOf(code), SDLK_UNKNOWN) << code;
}

}  // namespace
}  // namespace kirrik
