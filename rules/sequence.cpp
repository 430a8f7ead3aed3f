/*
 * Steps a sequence to its end, waiting for each requested wait cut down to whole milliseconds.
 */
#include "rules/sequence.h"

#include "rules/ports.h"

namespace kirrik {

void runToEnd(Sequence sequence, WaitClock& clock) {
  while (const std::optional<std::uint64_t> wait = sequence.step()) {
    clock.wait(int(*wait / 1000));
  }
}

}  // namespace kirrik
