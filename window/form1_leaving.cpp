// Leaving the game: the exit screen's `yes`, and every other orderly end
// (the window manager's close, the session ending, SIGTERM, SIGINT), which
// keeps the ranking and the sound settings just as `yes` does.
#include <iostream>

#include "platform/message_box.h"
#include "window/form1.h"

namespace kirrik {

void Form1::yesCommand() { window_->unload(); }

void Form1::unloading() {
  if (loaded_ && !saved_) {
    // A name typed and not yet confirmed is what the player meant: it is
    // kept as `ok` would keep it ("Bomb" when the box is empty).
    confirmPendingName();
    saveRecord();
    keepGameAtEnd();
  }
  context_.sounds.stopMusic();
  context_.desktop.quit();
}

void Form1::saveRecord() {
  keepSoundSettings();
  saved_ = true;
  // Without a home folder no record is kept; the player was told at start.
  if (context_.recordFile.empty()) return;
  // The program ends either way; a failed save is reported where the
  // player sees it (a game started from the desktop's menu has no terminal),
  // before the window goes.
  if (auto error = saveSCO(context_.recordFile, record_)) {
    std::cerr << "kirrik: the ranking was not saved: " << *error << '\n';
    showErrorBox("Kirrik: the ranking was not saved", *error);
  }
}

}  // namespace kirrik
