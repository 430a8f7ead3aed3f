#pragma once
// A time limit for a step that could hang (opening a named pipe, reading a
// device): past it the process ends with SIGALRM, so a hang fails the test
// at once instead of holding the whole run.
#include <unistd.h>

namespace kirrik {

class TimeLimit {
 public:
  explicit TimeLimit(unsigned seconds) { ::alarm(seconds); }
  ~TimeLimit() { ::alarm(0); }
  TimeLimit(const TimeLimit&) = delete;
  TimeLimit& operator=(const TimeLimit&) = delete;
};

}  // namespace kirrik
