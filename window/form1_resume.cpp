// A game kept from an earlier run: put back on the board when the window
// opens, and written (or removed, once no game runs) when the window
// unloads, beside the record.
#include <iostream>

#include "platform/message_box.h"
#include "resume/kept_game.h"
#include "rules/board.h"
#include "rules/game_state.h"
#include "rules/play.h"
#include "rules/scoring.h"
#include "window/form1.h"
#include "window/board_notice.h"
#include "window/words.h"

namespace kirrik {

void Form1::showKeptGame(const KeptGame& game) {
  state_ = game.state;
  history_ = game.history;
  // The score as it was, without a count-up from zero.
  view_.showValue(displayValue(state_.score, state_.boardsCleared));
  view_.showA();
  seaAll(state_.board, view_);
  view_.setTwinkleTimer(true);
  if (game.stage == KeptStage::kBoardCleared) {
    // The cleared board's picture, waiting for the click that deals the
    // next board.
    c_.Picture7->setPicture(media_.youWin);
    view_.showAccount(false);
    view_.setCoverEnabled(true);
  } else {
    view_.hideCover();
    // As in one run: a next board leaves the cover panel disabled, so that
    // the game's end cannot be clicked away; on the first board it still
    // takes the click that starts a new game.
    view_.setCoverEnabled(state_.boardsCleared == 0);
  }
  // Over the board, where the player looks, until the first move or long
  // enough to read it.
  if (state_.modeFlag) {
    notice_->show(words::kPartyResumed, words::kPartyResumedUndo, kResumeNoticeMs);
  } else {
    notice_->show(words::kRankedResumed, words::kRankedResumedOnce, kResumeNoticeMs);
  }
}

void Form1::takeResumedGame() {
  const KeptGame game = std::move(*resumed_);
  resumed_.reset();
  // The window has loaded, so nothing stands between here and the board on
  // the screen. A ranked game leaves the disk now, before its first move;
  // one that cannot is not played (the window opens as it would without).
  if (!context_.recordFile.empty()) {
    const auto file = keptGameFile(context_.recordFile.parent_path(), game.state.modeFlag);
    if (auto refusal = releaseKeptGame(file, game.state.modeFlag)) {
      std::cerr << "kirrik: " << *refusal << '\n';
      return;
    }
    // Bomb Party's file stays while its game is played.
    resumedFileKept_ = game.state.modeFlag;
  }
  showKeptGame(game);
}

std::filesystem::path Form1::keptFile() const {
  if (context_.recordFile.empty()) return {};
  return keptGameFile(context_.recordFile.parent_path(), state_.modeFlag);
}

void Form1::dropGivenUpGame() {
  // Until the new game has a move, a crash would bring back the game given
  // up, which is then the one the player last played.
  if (!resumedFileKept_ || !resumedGameGivenUp_ || state_.boardMoves == 0) return;
  resumedFileKept_ = false;
  if (auto error = discardKeptGame(keptFile())) std::cerr << "kirrik: " << *error << '\n';
}

void Form1::keepGameAtEnd() {
  // Without a home folder nothing is kept; the player was told at start.
  if (context_.recordFile.empty()) return;
  const std::filesystem::path file = keptFile();
  if (!state_.gameRunning) {
    if (auto error = discardKeptGame(file)) std::cerr << "kirrik: " << *error << '\n';
    return;
  }
  // While a game runs the cover panel shows only over a cleared board.
  const KeptStage stage = c_.Picture7->visible() ? KeptStage::kBoardCleared : KeptStage::kPlaying;
  // The display can go in the middle of a move, while its cells are still
  // being recoded: the game is kept as it stood before the move, as undo
  // would put it back (the unranked history has not taken the move yet).
  GameState kept = state_;
  if (!isSettled(kept.board)) AisB(kept);
  // A game that could not be kept is lost when the program ends: the player
  // is told where they look, as for the record.
  if (auto error = keepGame(file, KeptGame{kept, stage, history_})) {
    std::cerr << "kirrik: the game was not kept: " << *error << '\n';
    showErrorBox("Kirrik: the game was not kept", *error, window_.get());
  }
}

}  // namespace kirrik
