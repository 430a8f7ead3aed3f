#pragma once
// The board's animations: the pop of a move and the twinkle of a random
// bubble. Each is a sequence (in `timed`) that its runner resumes after each
// wait, and the same run to its end at once on the ports' clock.
#include <cstdint>

#include "rules/game_state.h"
#include "rules/ports.h"

namespace kirrik {

// Waits of the pop animation, in the order of its frames: the pop frame,
// the shine, the fading frame and the holes before the board settles.
inline constexpr int kPopFrameWait = 30;
inline constexpr int kShineWait = 70;
inline constexpr int kFadeWait = 60;
inline constexpr int kHolesWait = 150;

// The pop animation (dongHua) of a move that removed cells of code c (5 for
// a bomb move), entered with the removed cells marked: shows the emblem of c,
// steps the marked cells through the pop, shine and fading frames to empty,
// settles the board and redraws after every frame; hides the emblem at the end.
void dongHua(GameState& state, int16_t code, const Ports& ports);

// One tick of the twinkle timer (Timer4): a random cell with a bubble or bomb
// shines, shows its hover picture, shines again and returns to its normal
// picture; then the timer is re-armed at random for 1 to 4 seconds.
void Timer4Tick(const GameState& state, const Ports& ports);

// The same as sequences. The ports are copied: they outlive the call.
namespace timed {
Sequence dongHua(GameState& state, int16_t code, Ports ports);
Sequence Timer4Tick(const GameState& state, Ports ports);
}  // namespace timed

}  // namespace kirrik
