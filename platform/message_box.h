#pragma once
// A message box for a report that the player must see: a start-up that
// failed before its first window, a save that failed, a page that could not
// be opened.
//
// On X11 SDL shows the box from a process it forks for it, and waits for
// that process. While a box is open, SIGTERM and SIGINT close it (the box's
// process is killed) and then take their usual course, so that the program
// still saves and ends when the session ends; and the box's process dies
// with the program, so that a program killed outright leaves no box behind
// holding its lock.
#include <functional>
#include <string>

namespace kirrik {

class Window;

// Shows an error box with `caption` and `text` and waits for the player to
// close it. With a `parent` that is open, the box belongs to that window and
// stays above it (also when it fills the screen). False when there is no
// display to show it on, or when the box was closed by a signal.
bool showErrorBox(const std::string& caption, const std::string& text,
                  const Window* parent = nullptr);

// Once the display is gone no box can be shown: every later one only
// returns false.
void stopShowingBoxes();

// Replaces what showErrorBox does, for tests, which record the box instead
// of waiting for a player; an empty function puts SDL's box back.
using ErrorBoxShower = std::function<bool(const std::string& caption, const std::string& text)>;
void setErrorBoxShower(ErrorBoxShower shower);

}  // namespace kirrik
