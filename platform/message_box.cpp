#include "platform/message_box.h"

#include <SDL.h>

namespace kirrik {

bool showErrorBox(const std::string& caption, const std::string& text) {
  // SDL shows a box without a window and without its video set up, through
  // the display the environment names; without one it fails at once.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace kirrik
