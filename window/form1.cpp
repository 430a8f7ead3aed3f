#include "window/form1.h"

#include <iostream>

#include "rules/effect_slots.h"
#include "rules/score_display.h"
#include "scores/party_best.h"
#include "scores/ranking_text.h"
#include "window/board_notice.h"
#include "window/help_panel.h"
#include "window/keyboard.h"
#include "window/pad.h"
#include "window/sprites.h"
#include "window/words.h"

namespace kirrik {

Form1::Form1(GameWindowContext& context)
    : context_(context),
      buttons_{context.appFolder, context.cursors[PointerEntry::kButton],
               [&sounds = context.sounds] { sounds.PlayEffect(kEffectButton); }},
      window_(std::make_unique<Window>(context.desktop, kFormWidth, kFormHeight, false)),
      keeper_(context.recordFile),
      view_(*window_, c_, media_, state_),
      sound_(context.sounds),
      sequences_(context.desktop),
      highScores_(record_, context.clock,
                  [this](bool unranked, int64_t value) { resultChecked(unranked, value); }) {
  buildControls(*window_, buttons_, c_);
  wireEvents();
  keys_ = std::make_unique<Form1Keys>(*this);
  notice_ = std::make_unique<BoardNotice>(*window_, c_);
  pad_ = std::make_unique<Form1Pad>(*this, *keys_);
  // Above every other control of the window.
  help_ = std::make_unique<HelpPanel>(*window_);
  help_->panel().onClick = [this] { closeHelp(); };
  window_->onMouseWheel = [this](int steps) {
    if (help_->visible()) help_->wheel(steps);
  };
}

Form1::~Form1() = default;

std::optional<std::string> Form1::show() {
  if (window_->isShown()) return std::nullopt;
  const bool firstShow = life_ == Life::kBuilt;
  if (firstShow) {
    if (auto error = load()) return error;
    life_ = Life::kLoaded;
  }
  if (resumed_) takeResumedGame();
  showStage();
  window_->show();
  // The window's first change of state: the music of the current track, if
  // the switch is on.
  stateChanged(window_->state());
  // What keeps the ranking from being saved is said as the game opens, not
  // after a whole game at the end.
  if (firstShow && !keeper_.notice().empty()) {
    reportRecordProblem("Kirrik: the ranking", keeper_.notice());
  }
  return std::nullopt;
}

std::optional<std::string> Form1::load() {
  MediaLoad media = loadMediaPictures(context_.appFolder);
  if (!media.pictures) return media.error;
  media_ = std::move(*media.pictures);
  for (RuloBut* button : {c_.ok, c_.iyes, c_.ino, c_.yes, c_.no, c_.min, c_.close, c_.newgame,
                          c_.undo, c_.ranking, c_.iexit, c_.help, c_.website, c_.nlqzp}) {
    if (auto error = button->LoadPictures()) return error;
  }

  window_->setPicture(media_.main);
  c_.Picture9->setPicture(media_.exitScreen);
  c_.Picture5->setPicture(media_.newGameScreen);
  c_.Picture8->setPicture(media_.ranking);
  c_.Picture7->setPicture(media_.ready);
  // The cover panel shows the button pointer while it offers a click; the
  // end of a game with a new record gives it the picture-box pointer.
  c_.Picture7->setCursor(context_.cursors[PointerEntry::kButton]);

  // The record brings the ranking and the player's switches and bars; what
  // it lacks keeps the values the program started with.
  keepSoundSettings();
  record_ = keeper_.open(record_, OleDate(context_.clock.today()));
  takeSoundSettings();
  if (!context_.recordFile.empty()) {
    const PartyBestRead best = readPartyBest(partyBestFile(context_.recordFile.parent_path()));
    if (!best.message.empty()) std::cerr << "kirrik: " << best.message << '\n';
    partyBest_ = best.best;
  }
  showBestScore();

  c_.nlqzp->setVisible(context_.language.lngFlag != 1);
  showSwitchPictures();
  state_.gameRunning = false;
  window_->setCaption(context_.language.lngText[kCaptionText]);
  if (sprites().icon) window_->setIcon(*sprites().icon);
  window_->setKeyPreview(true);
  window_->setDragBySurface(true);
  return std::nullopt;
}

void Form1::showBestScore() {
  c_.Label3->setText(state_.modeFlag ? scoreText(partyBest_) : label3Text(record_.ranking));
}

void Form1::resultChecked(bool unranked, int64_t value) {
  if (unranked && value > partyBest_) {
    partyBest_ = value;
    // Beaten, it is on the disk at once, as a confirmed ranked result is.
    if (!context_.recordFile.empty()) {
      const auto file = partyBestFile(context_.recordFile.parent_path());
      if (auto error = savePartyBest(file, partyBest_)) {
        reportRecordProblem("Kirrik: the best of Bomb Party was not saved", *error);
      }
    }
  }
  showBestScore();
}

void Form1::showStage() {
  // The badge tells the modes apart by its word and by its colour.
  c_.modeText->setText(state_.modeFlag ? words::kBombParty : words::kRanked);
  c_.modeText->setForeColour(state_.modeFlag ? kBombPartyRed : kSideGold);
  view_.showBoardNumber();
}

void Form1::wireEvents() {
  c_.Picture1.forEach([this](int k, PictureBox& cell) {
    cell.onClick = [this, k] { cellClicked(k); };
    cell.onMouseMove = [this, k](const MouseEvent& event) { cellHovered(k, event); };
    cell.onMouseLeave = [this, k] { hoverLeft(k); };
  });
  c_.Timer1->onTimer = [this] { rollUpTick(); };
  c_.Timer2->onTimer = [this] { rankingRowTick(); };
  c_.Timer4->onTimer = [this] { twinkleTick(); };

  // Every push button runs its command when a mouse button is released
  // over it.
  const auto command = [this](RuloBut* button, void (Form1::*handler)()) {
    button->onMouseUp = [this, handler](const MouseEvent&) { (this->*handler)(); };
  };
  command(c_.newgame, &Form1::newgameCommand);
  command(c_.iyes, &Form1::iyesCommand);
  command(c_.ino, &Form1::inoCommand);
  command(c_.iexit, &Form1::exitCommand);
  command(c_.close, &Form1::exitCommand);
  command(c_.yes, &Form1::yesCommand);
  command(c_.no, &Form1::noCommand);
  command(c_.min, &Form1::minCommand);
  command(c_.undo, &Form1::undoCommand);
  command(c_.ranking, &Form1::rankingCommand);
  command(c_.ok, &Form1::okCommand);
  command(c_.help, &Form1::helpCommand);
  command(c_.website, &Form1::websiteCommand);
  command(c_.nlqzp, &Form1::nlqzpCommand);
  c_.Picture7->onClick = [this] { coverClicked(); };
  c_.Picture8->onClick = [this] { rankingClicked(); };

  for (int i = 0; i < 2; ++i) {
    c_.Picture6[i].onClick = [this, i] { switchClicked(i); };
    c_.Picture70[i].onMouseDown = [this, i](const MouseEvent& e) { sliderPressed(i, e); };
    c_.Picture70[i].onMouseMove = [this, i](const MouseEvent& e) { sliderPressed(i, e); };
    c_.Picture70[i].onMouseUp = [this, i](const MouseEvent& e) { sliderReleased(i, e); };
  }

  window_->onPaint = [this] { paint(); };
  window_->onStateChange = [this](WindowState state) { stateChanged(state); };
  window_->onKeyPress = [this](char32_t character) { keyPressed(character); };
  window_->onUnload = [this](bool&) { unloading(); };
}

}  // namespace kirrik
