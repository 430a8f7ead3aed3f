#pragma once
// The report of a start-up that failed: on standard error, and in a message
// box when there is a display to show it on.
#include <string>

namespace kirrik {

void reportStartUpFailure(const std::string& message);

}  // namespace kirrik
