#pragma once
// The signals that would end the program without its exit save, or kill it
// in the middle of one.
namespace kirrik {

// SIGHUP (a closed terminal, a dropped remote session) becomes SIGTERM,
// which the window system turns into a quit request that saves the record
// as every orderly end does. SIGPIPE is ignored, and so is SIGXFSZ, so that
// a write past the file-size limit fails with an error that the save
// reports instead of killing the program halfway.
void handleEndingSignals();

// Puts back the default action of the signals ignored above, in a child
// about to start another program. Safe between fork and exec.
void restoreDefaultSignals();

}  // namespace kirrik
