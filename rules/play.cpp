/*
 * Runs what surrounds the moves: a game's start, a board cleared or over, the next board and undo.
 * Each timed coroutine awaits rodA or a cover reveal, and the plain function of the same name
 * steps it to its end on the ports' clock. undoMove acts only between startGame setting
 * gameRunning and GameOver clearing it.
 */
#include "rules/play.h"

#include <cmath>
#include <string>

#include "rules/deal.h"
#include "rules/effect_slots.h"
#include "rules/scoring.h"

namespace kirrik {

void seaAll(const Board& board, GameView& view) {
  const ColourCounts counts = colourCounts(board);
  for (int code = 1; code <= cellBomb; ++code) {
    const int count = counts[code];
    // The label index is code - 1, and a count of zero shows PASS instead of 0.
    view.setColourCount(code - 1, count != 0 ? std::to_string(count) : "PASS");
  }
}

int16_t drawMusicTrack(RandomSource& random) {
  // uniform() is in [0, 1), so floor(3u) is 0, 1 or 2 and the track is 3, 2 or 1; u = 0.5 gives
  // floor(1.5) = 1 and track 2.
  return static_cast<int16_t>(3 - static_cast<int>(std::floor(3 * random.uniform())));
}

namespace timed {

Sequence startGame(GameState& state, Ports ports) {
  state.boardsCleared = 0;
  state.boardMoves = 0;
  state.newRecord = false;
  state.gameRunning = true;
  state.musicTrack = drawMusicTrack(ports.random);
  ports.sound.PlayMusic(state.musicTrack);
  ports.view.hideRanking();
  state.score = 0;
  state.boardStartScore = 0;
  co_await timed::rodA(state, ports);
  BisA(state);
  seaAll(state.board, ports.view);
  ports.view.setTwinkleTimer(true);
}

Sequence YouWin(GameState& state, Ports ports) {
  ports.view.dismissNameEntry();
  countOne(state.boardsCleared);
  ports.sound.PlayEffect(kEffectBoardCleared);
  // The bonus is 10 per move on this board (7 moves give 70); it reaches the score only after the
  // reveal, and boardMoves then restarts for the next board.
  state.account = {int64_t{state.score} - state.boardStartScore, clearBonus(state.boardMoves),
                   true};
  co_await ports.view.revealCover(CoverPicture::kYouWin);
  addPoints(state.score, state.account.end);
  state.boardMoves = 0;
  ports.view.showA();
  ports.view.setCoverEnabled(true);
}

Sequence GameOver(GameState& state, Ports ports) {
  ports.view.setTwinkleTimer(false);
  const HighScoreOutcome check =
      ports.highScores.zgF(displayValue(state.score, state.boardsCleared), state.modeFlag);
  state.newRecord = check.newRecord;
  if (check.recordPos) state.recordPos = static_cast<int16_t>(*check.recordPos);
  state.gameRunning = false;
  if (state.newRecord) {
    ports.sound.PlayEffect(kEffectNewRecord);
    ports.view.setCoverDefaultPointer();
    co_await ports.view.revealCover(CoverPicture::kCongratulation);
    ports.view.showNameEntry();
    ports.view.setCoverEnabled(true);
  } else {
    ports.sound.PlayEffect(kEffectGameOver);
    co_await ports.view.revealCover(CoverPicture::kGameOver);
  }
  ports.sound.PlayMusic(4);
}

Sequence nextBoard(GameState& state, Ports ports) {
  ports.view.setCoverEnabled(false);
  state.musicTrack = drawMusicTrack(ports.random);
  ports.sound.PlayEffect(kEffectNextBoard);
  ports.sound.PlayMusic(state.musicTrack);
  do {
    co_await timed::rodA(state, ports);
    ports.view.showA();
  } while (!areOK(state.board));
  BisA(state);
  // Marks the score at the board's start, so that YouWin's account counts only this board's
  // points.
  state.boardStartScore = state.score;
  seaAll(state.board, ports.view);
}

}  // namespace timed

void startGame(GameState& state, const Ports& ports) {
  runToEnd(timed::startGame(state, ports), ports.clock);
}

void YouWin(GameState& state, const Ports& ports) {
  runToEnd(timed::YouWin(state, ports), ports.clock);
}

void GameOver(GameState& state, const Ports& ports) {
  runToEnd(timed::GameOver(state, ports), ports.clock);
}

void nextBoard(GameState& state, const Ports& ports) {
  runToEnd(timed::nextBoard(state, ports), ports.clock);
}

void undoMove(GameState& state, const Ports& ports) {
  if (!state.gameRunning) return;
  ports.view.dismissNameEntry();
  AisB(state);
  ports.view.showA();
  seaAll(state.board, ports.view);
}

}  // namespace kirrik
