#pragma once
// The short notice that the game on the board was kept from the last run:
// a dark red plate over the side panel's name, in the style of the score's
// box, gone after a few seconds or at a click on it. It covers nothing the
// player uses.
#include <cstdint>

#include "platform/controls.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace kirrik {

inline constexpr std::uint32_t kResumeNoticeMs = 4000;
inline constexpr char kResumeNoticeText[] = "Game resumed";

class ResumeNotice {
 public:
  explicit ResumeNotice(Window& window);

  void show();
  void hide();
  bool shown() const { return plate_.visible(); }
  const PictureBox& plate() const { return plate_; }

 private:
  PictureBox& plate_;
  Timer& timer_;
};

}  // namespace kirrik
