#include "platform/display_lost.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/message_box.h"

namespace kirrik {
namespace {

std::function<void()>& saveAtTheEnd() {
  static std::function<void()> save;
  return save;
}

// The program's own process: a process forked from it (SDL's message box)
// that loses its own connection only ends.
pid_t program = 0;

// Xlib calls this once the connection is gone and ends the program if it
// returns; nothing here may speak to the X server again. A second loss
// noticed inside the save (something of it that still drew) ends at once.
int displayLost(Display*) {
  static bool saving = false;
  if (!saving && ::getpid() == program) {
    saving = true;
    stopShowingBoxes();
    std::fputs("kirrik: the connection to the display was lost; keeping the game and the "
               "ranking before the end\n",
               stderr);
    if (saveAtTheEnd()) saveAtTheEnd()();
  }
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(1);
}

}  // namespace

void onDisplayLost(std::function<void()> save) {
  saveAtTheEnd() = std::move(save);
  program = ::getpid();
  XSetIOErrorHandler(displayLost);
}

}  // namespace kirrik
