// What a window frame would do for the game window, which has none: the
// pointers, minimising and restoring with the music, the Space key, and the
// side commands that open the help and the web pages.
#include <iostream>

#include "platform/app_path.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "window/form1.h"
#include "window/help_panel.h"

namespace kirrik {
namespace {

// The gift page of the `nlqzp` button (shown unless the language file's
// flag is 1).
constexpr const char* kGiftPage = "https://en.wikipedia.org/wiki/Tile-matching_video_game";

}  // namespace

void Form1::paint() {
  // The window's surface shows entry 1, every picture box entry 3; push
  // buttons set entry 2 themselves.
  Desktop& desktop = context_.desktop;
  desktop.setClassCursor(CursorClass::kWindowSurface, context_.cursors[PointerEntry::kNormal]);
  desktop.setClassCursor(CursorClass::kPictureBox, context_.cursors[PointerEntry::kPictureBox]);
}

void Form1::stateChanged(WindowState state) {
  if (state == WindowState::kNormal) {
    if (context_.soundSettings.musicOn != kFlagOff) context_.sounds.PlayMusic(state_.musicTrack);
  } else {
    context_.sounds.stopMusic();
  }
}

void Form1::keyPressed(char32_t character) {
  // While a name is typed a space is part of it; elsewhere it minimises.
  if (character != U' ' || window_->focus() == c_.Text1) return;
  if (window_->state() != WindowState::kMinimised) minCommand();
}

void Form1::helpCommand() {
  if (help_->visible()) return closeHelp();
  // The keys belong to the help while it shows: a name being typed waits.
  window_->setFocus(nullptr);
  help_->show();
}

void Form1::closeHelp() {
  help_->hide();
  if (c_.Text1->visible() && !c_.Picture9->visible()) window_->setFocus(c_.Text1);
}

void Form1::helpKey(int keyCode) {
  switch (help_->key(keyCode)) {
    case HelpPanel::Action::kClose:
      return closeHelp();
    case HelpPanel::Action::kOpenPage:
      return openHelpPage();
    case HelpPanel::Action::kNone:
      return;
  }
}

void Form1::openHelpPage() {
  // The game steps aside only for a page that opens; else the player is
  // told where the page lies, to open it by hand.
  const std::filesystem::path page = mapAppPath(context_.appFolder, "\\help.html");
  if (const auto failure = openDocument(page)) {
    return reportOpenFailure("help page", *failure + "; the page is " + page.string());
  }
  window_->minimise();
}

void Form1::websiteCommand() {
  // The shell opens only http and https addresses; anything else the
  // language file holds is left unopened, and said so.
  const auto failure = openWebAddress(context_.language.lngText[kWebsiteText]);
  if (failure) return reportOpenFailure("web page", *failure);
  window_->minimise();
}

void Form1::nlqzpCommand() {
  if (const auto failure = openWebAddress(kGiftPage)) reportOpenFailure("web page", *failure);
}

void Form1::reportOpenFailure(const std::string& what, const std::string& why) {
  const std::string message = "The " + what + " could not be opened: " + why + ".";
  std::cerr << "kirrik: " << message << '\n';
  // The box does not wrap its lines: the reason goes on a line of its own.
  showErrorBox("Kirrik", "The " + what + " could not be opened:\n" + why + ".", window_.get());
}

}  // namespace kirrik
