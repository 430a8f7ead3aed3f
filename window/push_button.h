#pragma once
// RuloBut: the program's picture push button. It shows one of three pictures
// for its state (normal, pointer over it, pressed), found by its name under
// "\media\", plays the click effect on release and passes its mouse events
// on to the window that holds it, which runs the button's command on
// MouseUp.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/controls.h"

namespace kirrik {

// What every push button of a window shares: where the pictures are, the
// pointer shown over buttons and the click effect.
struct PushButtonShared {
  std::filesystem::path appFolder;
  CursorRef pointer;                // the cursor table's button entry
  std::function<void()> playClick;  // sound slot 0; may be empty
};

class RuloBut : public UserControl {
 public:
  // The states and the digit of their pictures.
  enum State { kNormal = 0, kHover = 1, kPressed = 2 };

  // `shared` must outlive the button.
  RuloBut(const Rect& bounds, std::string name, const PushButtonShared& shared);

  // Shows the picture of a state: "<name><state>.gif", else ".jpg". A state
  // whose pictures are both missing leaves the picture shown before.
  void ShowState(State state);
  State state() const { return state_; }
  // Reads the pictures of all three states now, so that a damaged one is
  // refused by name before the window shows, like every other picture of
  // the window. A state whose pictures are both missing is no error.
  std::optional<std::string> LoadPictures();

 protected:
  void mouseDown(const MouseEvent& event) override;
  void mouseMove(const MouseEvent& event) override;
  void mouseUp(const MouseEvent& event) override;
  // Covered by a panel: the pointer has left it as a move off it would.
  void mouseLeave() override;
  void becameVisible() override;

 private:
  // The picture of a state: "<name><state>.gif", else ".jpg"; neither
  // picture nor error when both are missing.
  PictureLoad readPicture(State state) const;

  const PushButtonShared& shared_;
  State state_ = kNormal;
  // Each state's picture is read once and kept: the pointer's every move
  // over a button changes its state.
  std::array<PictureRef, 3> pictures_{};
};

}  // namespace kirrik
