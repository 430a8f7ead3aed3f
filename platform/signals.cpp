/*
 * Sets how the program answers ending signals at start; restoreDefaultSignals later undoes the
 * ignored ones.
 */
#include "platform/signals.h"

#include <signal.h>

namespace kirrik {
namespace {

// Only async-signal-safe calls here: raise is one.
void hangUp(int) { ::raise(SIGTERM); }

}  // namespace

void handleEndingSignals() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  action.sa_handler = hangUp;
  ::sigaction(SIGHUP, &action, nullptr);
  // Reusing the struct keeps its empty mask and SA_RESTART for the ignored signals.
  action.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &action, nullptr);
  ::sigaction(SIGXFSZ, &action, nullptr);
}

void restoreDefaultSignals() {
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace kirrik
