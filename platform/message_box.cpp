#include "platform/message_box.h"

#include <SDL.h>

#include <utility>

namespace kirrik {
namespace {

bool showSdlBox(const std::string& caption, const std::string& text) {
  // SDL shows a box without a window and without its video set up, through
  // the display the environment names; without one it fails at once.
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) == 0;
}

ErrorBoxShower& shower() {
  static ErrorBoxShower current = showSdlBox;
  return current;
}

}  // namespace

bool showErrorBox(const std::string& caption, const std::string& text) {
  return shower()(caption, text);
}

void setErrorBoxShower(ErrorBoxShower replacement) {
  shower() = replacement ? std::move(replacement) : ErrorBoxShower(showSdlBox);
}

}  // namespace kirrik
