/*
 * Builds the card shown when a board ends. signedPoints writes a number with its sign, and endCard
 * fills the three rows from the state's account through displayPoints. The place is added only on
 * a new record.
 */
#include "window/end_card.h"

#include "rules/board.h"
#include "rules/scoring.h"
#include "scores/ranking_text.h"

namespace kirrik {

std::string signedPoints(int64_t points) {
  return (points < 0 ? "-" : "+") + std::to_string(points < 0 ? -points : points);
}

EndCard endCard(const GameState& state) {
  const BoardAccount& account = state.account;
  EndCard card;
  card.rows[0] = {"Points from moves", signedPoints(displayPoints(account.moves))};
  const int left = bubblesLeft(state.board);
  // The second row names the clear bonus, or counts the bubbles left, singular for one: 3 left
  // reads "3 bubbles left".
  card.rows[1] = {account.cleared ? "Clear bonus"
                  : left == 1     ? "1 bubble left"
                                  : std::to_string(left) + " bubbles left",
                  signedPoints(displayPoints(account.end))};
  card.rows[2] = {"Board total", signedPoints(displayPoints(account.total()))};
  if (state.newRecord) card.place = placeText(state.recordPos);
  return card;
}

}  // namespace kirrik
