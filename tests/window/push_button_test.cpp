// The push button on its own: its pictures by name, the click effect before
// the holding window's MouseUp, and the pictures by button and place.
#include "window/push_button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_path.h"
#include "platform/desktop.h"
#include "tests/support/test_input.h"
#include "platform/window.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

class PushButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each state's picture has its own width: 640 normal (a .jpg only),
    // 40 hover (.gif), 452 pressed (.jpg only).
    std::filesystem::create_directories(folder_ / "media");
    const auto copy = [this](const char* from, const char* to) {
      std::filesystem::copy_file(appFile(from), folder_ / "media" / to);
    };
    copy("\\media\\main.jpg", "b0.jpg");
    copy("\\media\\ok1.gif", "b1.gif");
    copy("\\media\\ready.jpg", "b2.jpg");
    shared_ = {folder_.path(), nullptr, [this] { log_.push_back("click sound"); }};
    auto open = Desktop::open(clock_);
    ASSERT_TRUE(open.desktop) << open.error;
    desktop_ = std::move(open.desktop);
    window_ = std::make_unique<Window>(*desktop_, 200, 100);
    button_ = &window_->add<RuloBut>(Rect{50, 40, 60, 20}, "b", shared_);
    button_->onMouseUp = [this](const MouseEvent& e) {
      log_.push_back("up " + std::to_string(e.button));
    };
    window_->show();
  }
  void TearDown() override {
    window_.reset();
    desktop_.reset();
  }
  int shownWidth() const { return button_->picture() ? button_->picture()->width() : 0; }
  void run() { desktop_->processPendingEvents(); }

  ScratchFolder folder_{"kirrik-button"};
  PushButtonShared shared_;
  VirtualClock clock_;
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<Window> window_;
  RuloBut* button_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(PushButtonTest, PicturesFollowTheButtonsAndThePointer) {
  EXPECT_EQ(shownWidth(), 640) << "shown: the normal picture, from its .jpg";
  test_input::mouseMove(*window_, 60, 45);
  run();
  EXPECT_EQ(shownWidth(), 40) << "pointer over it: hover";
  test_input::mouseDown(*window_, 60, 45, kRightButton);
  run();
  EXPECT_EQ(shownWidth(), 452) << "any button pressed: pressed";
  test_input::mouseMove(*window_, 61, 45, kRightButton);
  run();
  EXPECT_EQ(shownWidth(), 40) << "moved with the right button held: hover";
  test_input::mouseMove(*window_, 110, 60, kRightButton);  // the far corner counts as inside
  run();
  EXPECT_EQ(shownWidth(), 40);
  test_input::mouseUp(*window_, 110, 60, kRightButton);
  run();
  EXPECT_EQ(shownWidth(), 640);
  // The click sounds first, then the window hears the release.
  EXPECT_EQ(log_, (std::vector<std::string>{"click sound", "up 2"}));
}

TEST_F(PushButtonTest, AStateWithoutPicturesKeepsThePictureBefore) {
  std::filesystem::remove(folder_ / "media" / "b1.gif");
  test_input::mouseMove(*window_, 60, 45);
  run();
  EXPECT_EQ(shownWidth(), 640);
  test_input::mouseDown(*window_, 60, 45);
  test_input::mouseUp(*window_, 60, 45);
  run();
  EXPECT_EQ(log_, (std::vector<std::string>{"click sound", "up 1"})) << "it still works";
}

// A damaged picture is refused by name when the pictures are read ahead,
// instead of leaving a blank button; a missing state is no error.
TEST_F(PushButtonTest, ADamagedPictureIsRefusedByName) {
  EXPECT_EQ(button_->LoadPictures(), std::nullopt);
  std::filesystem::remove(folder_ / "media" / "b2.jpg");
  EXPECT_EQ(button_->LoadPictures(), std::nullopt);
  std::ofstream(folder_ / "media" / "b0.gif") << "GIF89a cut short";
  const std::optional<std::string> error = button_->LoadPictures();
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("b0.gif"), std::string::npos) << *error;
}

}  // namespace
}  // namespace kirrik
