#pragma once
// The end of the program when its display goes away (the X server ended,
// crashed or was cut off): no window can be drawn or closed any more, but
// what the player earned can still be kept.
#include <functional>

namespace kirrik {

// From now on, a lost connection to the X server runs `save` once, then
// ends the program with status 1 at once, without the clean-up that would
// need the display. The save is the one an orderly end makes; it runs where
// the program stood when the loss was noticed, draws nothing, and no box is
// shown after it (showErrorBox returns false). Replaces Xlib's own handler,
// which only prints the loss and exits.
void onDisplayLost(std::function<void()> save);

}  // namespace kirrik
