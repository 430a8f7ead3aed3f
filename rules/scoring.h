#pragma once
// The score rules and the value that the score display shows and the ranking
// stores.
#include <cstdint>

namespace kirrik {

// score x 10 plus the last digit of boardsCleared, exact: it never wraps,
// whatever the score.
int64_t displayValue(int32_t score, int16_t boardsCleared);

// Points as the score display counts them: every point of the score is ten
// on the display, whose last digit counts the cleared boards.
inline int64_t displayPoints(int64_t points) { return points * 10; }

// Adds points to the score. The sum saturates at the ends of the 32-bit
// range instead of wrapping, so that no run, however long, turns a high
// score into a negative one.
void addPoints(int32_t& score, int64_t points);

// Counts one more (a move, a cleared board), stopping at the 16-bit maximum
// rather than wrapping to a negative count.
void countOne(int16_t& counter);

inline int64_t groupPoints(int16_t tally) { return int64_t{tally} * tally; }
inline int64_t chainPoints(int16_t bombs, int16_t others) { return int64_t{bombs} * others * 10; }
inline int64_t singleBlastPoints(int16_t destroyed) { return int64_t{destroyed} * 10; }
inline int64_t leftoverPenalty(int bubblesLeft) { return -5 * int64_t{bubblesLeft}; }
inline int64_t clearBonus(int16_t boardMoves) { return int64_t{boardMoves} * 10; }

// The effect slot of a bomb chain: bigger chains sound bigger.
int16_t chainSoundSlot(int16_t bombs);

}  // namespace kirrik
