// The panels over the board and the commands that open and close them: the
// new-game and exit screens, the cover panel, the ranking panel and the
// name entry.
#include "rules/history.h"
#include "rules/play.h"
#include "scores/high_score.h"
#include "scores/ranking_text.h"
#include "window/form1.h"
#include "window/reveal_wipe.h"
#include "window/text_fit.h"
#include "window/words.h"

namespace kirrik {

void Form1::newgameCommand() {
  // A name being typed is what the player meant for the new result, as
  // when leaving: the new game keeps it rather than giving the entry the
  // name of the result it pushed out.
  confirmPendingName();
  if (state_.gameRunning) {
    showNewgame();
  } else {
    // A resumed game's file stays until the new game has its first move.
    resumedGameGivenUp_ = resumedFileKept_;
    sequences_.run(timed::startGame(state_, ports()));
  }
}

void Form1::iyesCommand() {
  confirmPendingName();
  c_.Picture5->setVisible(false);
  c_.iyes->setVisible(false);
  c_.ino->setVisible(false);
  state_.newRecord = false;
  state_.gameRunning = false;
  newgameCommand();
}

void Form1::inoCommand() {
  confirmPendingName();
  c_.Picture5->setVisible(false);
  c_.iyes->setVisible(false);
  c_.ino->setVisible(false);
}

void Form1::exitCommand() {
  // A name being typed stays for `yes` to keep or `no` to come back to; the
  // screen's keys, not the box, take the keyboard meanwhile.
  window_->setFocus(nullptr);
  showExit();
}

void Form1::noCommand() {
  c_.Picture9->setVisible(false);
  c_.yes->setVisible(false);
  c_.no->setVisible(false);
  if (c_.Text1->visible()) window_->setFocus(c_.Text1);
}

void Form1::minCommand() { window_->minimise(); }

void Form1::undoCommand() {
  view_.light().clear();
  if (state_.modeFlag) {
    stepBack(state_, history_, ports());
  } else {
    undoMove(state_, ports());
  }
}

void Form1::redoCommand() {
  view_.light().clear();
  if (state_.modeFlag) sequences_.run(timed::stepForward(state_, history_, ports()));
}

void Form1::showNewgame() {
  sequences_.run(revealScreen(*c_.Picture5, media_.newGameScreen, 2, 2, c_.iyes, c_.ino));
}

void Form1::showExit() {
  // Leaving keeps the game in play beside the record, when there is one.
  c_.gameKept->setText(words::kGameKept);
  c_.gameKept->setVisible(state_.gameRunning && !context_.recordFile.empty());
  sequences_.run(revealScreen(*c_.Picture9, media_.exitScreen, 1, 2, c_.yes, c_.no));
}

Sequence Form1::revealScreen(PictureBox& screen, PictureRef picture, int rowStep, int smearStep,
                             RuloBut* yes, RuloBut* no) {
  co_await revealWipe(*window_, screen, std::move(picture), rowStep, smearStep);
  yes->setVisible(true);
  no->setVisible(true);
}

void Form1::coverClicked() {
  // While a name is pending the panel belongs to the name box: a stray
  // click beside it must not throw the name away with a new game.
  if (c_.Text1->visible()) return;
  if (!state_.gameRunning) {
    newgameCommand();
    return;
  }
  const Clock& clock = context_.clock;
  context_.random.seed(clock.microseconds() ^
                       std::uint64_t(clock.secondsSinceMidnight() * 1'000'000.0));
  sequences_.run(timed::nextBoard(state_, ports()));
}

void Form1::rankingCommand() {
  // With a name pending, the ranking is what `ok` opens: the name kept and
  // its row cycling.
  if (c_.Text1->visible()) {
    okCommand();
    return;
  }
  c_.Timer2->setEnabled(false);
  for (int i = 0; i < kRankingSize; ++i) setRankingRowColour(i, kRowRed);
  if (c_.Picture8->visible()) {
    c_.Picture8->setVisible(false);
    return;
  }
  for (int i = 0; i < kRankingSize; ++i) {
    // A name of wide letters is cut, with an ellipsis, at its column: the
    // score and the date always show whole, each in its own column.
    const RankingColumns row = rankingColumns(record_.ranking, i);
    Label& name = c_.Label4[i];
    c_.rankPlace[i].setText(row.place);
    name.setText(cutToWidth(row.name, name.font(), name.bounds().width));
    c_.rankScore[i].setText(row.score);
    c_.rankDate[i].setText(row.date);
  }
  sequences_.run(revealWipe(*window_, *c_.Picture8, media_.ranking, 2, 1));
}

void Form1::rankingClicked() {
  c_.Picture8->setVisible(false);
  c_.Timer2->setEnabled(false);
}

void Form1::rankingRowTick() {
  if (!c_.Label4.contains(state_.recordPos)) return;
  setRankingRowColour(state_.recordPos, nextRowColour(c_.Label4[state_.recordPos].foreColour()));
}

void Form1::setRankingRowColour(int row, std::uint32_t colour) {
  for (ControlArray<Label>* column : {&c_.rankPlace, &c_.Label4, &c_.rankScore, &c_.rankDate}) {
    (*column)[row].setForeColour(colour);
  }
}

void Form1::okCommand() {
  confirmPendingName();
  // The ready picture asks for a click, and the click deals.
  c_.Picture7->setEnabled(true);
  c_.Picture7->setCursor(context_.cursors[PointerEntry::kButton]);
  c_.Picture7->setPicture(media_.ready);
  view_.hideAccount();
  rankingCommand();
  // The newest row cycles once the ranking stands.
  context_.desktop.whenIdle([this] { c_.Timer2->setEnabled(true); });
}

void Form1::confirmPendingName() {
  if (!c_.Text1->visible()) return;
  NameEntry entry{true, c_.Text1->text()};
  confirmName(entry, record_.ranking, state_.recordPos);
  c_.Text1->setText(entry.text);
  c_.Text1->setVisible(false);
  c_.ok->setVisible(false);
  // The result is on the disk the moment its name is, whatever ends the
  // program afterwards.
  saveRecord(true);
}

}  // namespace kirrik
