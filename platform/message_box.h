#pragma once
// A message box for a report that the player must see even where no window
// of the program is open (a start-up that failed before its first window, a
// save at the end that failed).
#include <functional>
#include <string>

namespace kirrik {

// Shows an error box with `caption` and `text` and waits for the player to
// close it. False when there is no display to show it on.
bool showErrorBox(const std::string& caption, const std::string& text);

// Replaces what showErrorBox does, for tests, which record the box instead
// of waiting for a player; an empty function puts SDL's box back.
using ErrorBoxShower = std::function<bool(const std::string& caption, const std::string& text)>;
void setErrorBoxShower(ErrorBoxShower shower);

}  // namespace kirrik
