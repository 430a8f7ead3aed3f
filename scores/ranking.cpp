/*
 * Builds a fresh ranking from the default scores, with today's date and the default name on every
 * entry.
 */
#include "scores/ranking.h"

namespace kirrik {

Ranking defaultRanking(OleDate today) {
  Ranking ranking;
  ranking.scores = kDefaultScores;
  ranking.dates.fill(today);
  ranking.names.fill(kDefaultName);
  return ranking;
}

}  // namespace kirrik
