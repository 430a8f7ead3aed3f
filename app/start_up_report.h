#pragma once
// The report of a start-up that failed: on standard error, and in a message
// box when there is a display to show it on.
#include <string>

namespace kirrik {

void reportStartUpFailure(const std::string& message);

// The report of a second start that found a copy of the program running
// with its files in `folder` and could not bring it forward (`reason`):
// without it, nothing at all would answer the player's start.
void reportUnreachedCopy(const std::string& folder, const std::string& reason);

// The report of a game window that could not open after the title screen:
// the program had started, so the box says what failed, not that it
// cannot start.
void reportGameWindowFailure(const std::string& message);

}  // namespace kirrik
