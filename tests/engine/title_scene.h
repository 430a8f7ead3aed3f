#pragma once
// A synthetic title screen: pictures of the real sizes made from a seed, and
// one frame drawn the way the title window draws it, for the golden frame
// test and the benchmarks.
#include <array>
#include <cstdint>

#include "engine/surface.h"

namespace kirrik::testing {

struct TitleScene {
  CGDISurface bk;                              // 853 x 660 scrolling background
  CGDISurface top, topM;                       // 640 x 110 band and its mask
  CGDISurface dunni, dunniM;                   // 90 x 900: ten 90 x 90 bubble frames, and mask
  CGDISurface name, nameM;                     // 400 x 120 name picture and its mask
  std::array<CGDISurface, 3> button, buttonM;  // 160 x 48 title buttons
  CGDISurface bbrode;                          // 640 x 480 frame overlay, magenta inside
  CGDISurface ver;                             // 180 x 20 version picture
};

TitleScene makeTitleScene(std::uint32_t seed);

// Draws one frame at time `t` (seconds since midnight) into `target`
// (642 x 482), the buttons at the opacities given.
void drawTitleFrame(const TitleScene& scene, CGDISurface& target, float t,
                    const std::array<int, 3>& buttonAlpha);

}  // namespace kirrik::testing
