// Leaving the game: the exit screen's `yes`, and every other orderly end
// (the window manager's close, the session ending, SIGTERM, SIGINT), which
// keeps the ranking and the sound settings just as `yes` does; and the
// record's saves, at the end and whenever the player confirms a name or
// changes a setting.
#include <iostream>

#include "platform/message_box.h"
#include "scores/ranking_merge.h"
#include "window/form1.h"

namespace kirrik {
void Form1::yesCommand() { window_->unload(); }

void Form1::unloading() {
  saveBeforeTheEnd();
  context_.sounds.stopMusic();
  context_.desktop.quit();
}

void Form1::saveBeforeTheEnd() {
  if (life_ != Life::kLoaded) return;
  life_ = Life::kEnded;
  // A name typed and not yet confirmed is what the player meant: it is
  // kept as `ok` would keep it ("Bomb" when the box is empty), and saved.
  if (c_.Text1->visible()) {
    confirmPendingName();
  } else {
    saveRecord();
  }
  keepGameAtEnd();
}

void Form1::saveRecord(bool resultConfirmed) {
  keepSoundSettings();
  // A result whose name is still being typed waits for its name.
  const std::optional<int> unnamed =
      c_.Text1->visible() ? std::optional<int>(state_.recordPos) : std::nullopt;
  // The save may bring in results another copy of the game saved: the
  // newest row, which cycles its colour, follows its result.
  std::optional<RankingEntry> newest;
  if (state_.newRecord && !unnamed && c_.Label4.contains(state_.recordPos)) {
    newest = entryAt(record_.ranking, state_.recordPos);
  }
  const auto error =
      keeper_.save(record_, OleDate(context_.clock.today()), unnamed, resultConfirmed);
  if (newest) {
    if (const auto at = findEntry(record_.ranking, *newest)) state_.recordPos = int16_t(*at);
  }
  showBestScore();
  // A game started from the desktop's menu has no terminal: the player is
  // told where they look.
  if (error) reportRecordProblem("Kirrik: the ranking was not saved", *error);
}

void Form1::reportRecordProblem(const std::string& caption, const std::string& message) {
  std::cerr << "kirrik: " << message << '\n';
  // A folder that refuses every save would otherwise ask again at every
  // setting changed.
  if (message == lastRecordBox_) return;
  lastRecordBox_ = message;
  showErrorBox(caption, message, window_.get());
}

}  // namespace kirrik
