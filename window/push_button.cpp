/*
 * Loads a picture button's three state pictures and turns mouse events into state changes around
 * passing them on to the holding window. Pictures come from readPicture, either all at once
 * through LoadPictures or on demand in ShowState, and each is kept in pictures_ by state.
 */
#include "window/push_button.h"

#include "platform/app_path.h"
#include "platform/desktop.h"
#include "platform/window.h"

namespace kirrik {

RuloBut::RuloBut(const Rect& bounds, std::string name, const PushButtonShared& shared)
    : UserControl(bounds, std::move(name)), shared_(shared) {}

// Tries .gif, then .jpg; the first file that exists is loaded whatever the outcome, so a .jpg is
// never read beside an existing .gif, and with both missing the load is empty.
PictureLoad RuloBut::readPicture(State state) const {
  const std::string stem = "\\media\\" + name() + std::to_string(int(state));
  for (const char* extension : {".gif", ".jpg"}) {
    const std::filesystem::path file = mapAppPath(shared_.appFolder, stem + extension);
    std::error_code error;
    if (std::filesystem::exists(file, error)) return loadPicture(file);
  }
  return {};
}

std::optional<std::string> RuloBut::LoadPictures() {
  for (State state : {kNormal, kHover, kPressed}) {
    PictureLoad load = readPicture(state);
    // Only a read error stops the loop; a missing state leaves an empty picture that ShowState
    // tries again.
    if (!load.error.empty()) return load.error;
    pictures_[state] = std::move(load.picture);
  }
  return std::nullopt;
}

void RuloBut::ShowState(State state) {
  PictureRef& picture = pictures_[state];
  if (!picture) {
    PictureLoad load = readPicture(state);
    if (!load) return;
    picture = load.picture;
  }
  state_ = state;
  setPicture(picture);
}

void RuloBut::becameVisible() {
  window()->desktop().setClassCursor(CursorClass::kPushButton, shared_.pointer);
  ShowState(kNormal);
}

void RuloBut::mouseDown(const MouseEvent& event) {
  raiseMouseDown(event);
  ShowState(kPressed);
}

void RuloBut::mouseMove(const MouseEvent& event) {
  // The far edges count as inside.
  const bool inside = event.x >= 0 && event.y >= 0 && event.x <= float(bounds().width) &&
                      event.y <= float(bounds().height);
  if (inside) {
    ShowState(event.button == kLeftButton ? kPressed : kHover);
    // Held so that the button sees the pointer leave and can show its
    // normal picture again.
    window()->setCapture(*this);
  } else {
    ShowState(kNormal);
    window()->releaseCapture();
  }
  raiseMouseMove(event);
}

void RuloBut::mouseLeave() {
  ShowState(kNormal);
  Control::mouseLeave();
}

void RuloBut::mouseUp(const MouseEvent& event) {
  // The click sounds before the holding window's command runs.
  if (shared_.playClick) shared_.playClick();
  ShowState(kNormal);
  raiseMouseUp(event);
}

}  // namespace kirrik
