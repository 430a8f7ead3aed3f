#pragma once
// The program-wide back buffer: the title screen draws each frame into it and
// the frame pacer puts it on the window.
#include "engine/surface.h"

namespace kirrik {

// 642 x 482 once the title screen has made it.
extern CGDISurface backBuffer;

}  // namespace kirrik
