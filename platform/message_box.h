#pragma once
// A message box for a report that the player must see even where no window
// of the program is open (a start-up that failed before its first window).
#include <string>

namespace kirrik {

// Shows an error box with `caption` and `text` and waits for the player to
// close it. False when there is no display to show it on.
bool showErrorBox(const std::string& caption, const std::string& text);

}  // namespace kirrik
