/*
 * Fills the notice's two lines, shows it and restarts its timer; the timer's tick or a click on
 * the notice calls hide.
 */
#include "window/board_notice.h"

namespace kirrik {

BoardNotice::BoardNotice(Window& window, Form1Controls& controls)
    : c_(controls), timer_(window.addTimer()) {
  c_.notice->onClick = [this] { hide(); };
  timer_.onTimer = [this] { hide(); };
}

void BoardNotice::show(std::string title, std::string detail, std::uint32_t milliseconds) {
  c_.noticeTitle->setText(std::move(title));
  c_.noticeDetail->setText(std::move(detail));
  c_.notice->setVisible(true);
  // A notice shown again has its whole time again.
  timer_.setEnabled(false);
  timer_.setInterval(milliseconds);
  timer_.setEnabled(true);
}

void BoardNotice::hide() {
  // The timer stops first, so no late tick hides a later notice.
  timer_.setEnabled(false);
  c_.notice->setVisible(false);
}

}  // namespace kirrik
