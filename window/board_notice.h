#pragma once
// A short notice over the top of the board (layout.h's `notice`): a line and
// a smaller one beneath, in the side panel's colours. It goes after its
// time, at a click on it, or when the window puts it away (the first move
// puts away the notice of a resumed game).
#include <cstdint>
#include <string>

#include "platform/timer.h"
#include "platform/window.h"
#include "window/layout.h"

namespace kirrik {

// How long the notices stay: long enough to read their two lines.
inline constexpr std::uint32_t kResumeNoticeMs = 6000;
inline constexpr std::uint32_t kNoHintNoticeMs = 2500;

class BoardNotice {
 public:
  BoardNotice(Window& window, Form1Controls& controls);

  void show(std::string title, std::string detail, std::uint32_t milliseconds);
  void hide();
  bool shown() const { return c_.notice->visible(); }
  const std::string& title() const { return c_.noticeTitle->text(); }
  const std::string& detail() const { return c_.noticeDetail->text(); }

 private:
  Form1Controls& c_;
  Timer& timer_;
};

}  // namespace kirrik
