#pragma once
// A test suite that reads pictures with SDL2_image, the reference decoder the
// program's own readers are compared with: SDL and its JPEG decoder are
// started once for the suite and stopped after it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace kirrik {

class ImageLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    ASSERT_NE(IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG, 0) << IMG_GetError();
  }
  static void TearDownTestSuite() {
    IMG_Quit();
    SDL_Quit();
  }
};

}  // namespace kirrik
