#include "rules/solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "rules/move.h"
#include "rules/random.h"
#include "rules/scoring.h"

namespace kirrik {
namespace {

// The share of rollout steps that may take any move.
constexpr double kFreeChoice = 0.1;

// The cells edge-connected to cell `start` that hold its code, found from a
// stack; each is written into `seen`.
int floodSize(const Board& board, int start, std::array<bool, cellCount>& seen) {
  const int16_t code = codeAt(board, start);
  std::array<int, cellCount> stack;
  int top = 0;
  int size = 0;
  stack[top++] = start;
  seen[start] = true;
  while (top > 0) {
    const int k = stack[--top];
    ++size;
    for (const Offset n : edgeNeighbours) {
      const int r = cellRow(k) + n.row;
      const int c = cellColumn(k) + n.column;
      if (!insideBoard(r, c) || board[r][c] != code || seen[cellNumber(r, c)]) continue;
      seen[cellNumber(r, c)] = true;
      stack[top++] = cellNumber(r, c);
    }
  }
  return size;
}

// The distinct moves of a board and its colour counts, found in one pass.
struct MoveScan {
  std::vector<int> moves;
  ColourCounts counts{};
};

MoveScan scanMoves(const Board& board) {
  MoveScan scan;
  std::array<bool, cellCount> seen{};
  for (int k = 0; k < cellCount; ++k) {
    const int16_t code = codeAt(board, k);
    if (seen[k] || code == cellEmpty) continue;
    const int size = floodSize(board, k, seen);
    scan.counts[code] += size;
    if (size >= 2 || code == cellBomb) scan.moves.push_back(k);
  }
  return scan;
}

// One candidate first move and the best end of the board found after it.
struct Candidate {
  int cell = 0;
  int64_t value = std::numeric_limits<int64_t>::min();  // the end with clearedBoardWorth
  int64_t boardEnd = 0;
  bool clears = false;
};

// Counts the moves played and says when the search must stop.
class Search {
 public:
  Search(const GameState& root, const SolverOptions& options)
      : root_(root), options_(options), random_(options.seed) {
    for (const int cell : distinctMoves(root.board)) candidates_.push_back(Candidate{cell});
  }

  std::optional<SolverMove> run() {
    if (candidates_.empty()) return std::nullopt;
    if (options_.method == SolverMethod::kBeam) {
      beam();
    } else if (options_.method == SolverMethod::kHalving) {
      halving();
    } else {
      rollouts();
    }
    // Equal ends: the candidates are in rising cell order, so the first wins.
    const Candidate* best = &candidates_.front();
    for (const Candidate& c : candidates_) {
      if (c.value > best->value) best = &c;
    }
    return SolverMove{best->cell, best->boardEnd, best->clears, played_};
  }

 private:
  ClickResult play(GameState& state, int cell) {
    ++played_;
    return applyMove(state, cell);
  }

  bool exhausted() const {
    return played_ >= options_.budget || (options_.timeUp && options_.timeUp());
  }

  // Scores an ended board for the candidate whose first move led there.
  void reached(Candidate& candidate, const GameState& state, BoardEnd end) {
    int64_t boardEnd = state.score;
    int64_t value = 0;
    if (end == BoardEnd::kCleared) {
      boardEnd += clearBonus(state.boardMoves);
      value = boardEnd + options_.clearedBoardWorth;
    } else {
      boardEnd += leftoverPenalty(bubblesLeft(state.board));
      value = boardEnd;
    }
    if (value <= candidate.value) return;
    candidate.value = value;
    candidate.boardEnd = boardEnd;
    candidate.clears = end == BoardEnd::kCleared;
  }

  // Random play with one colour held back: the colour with the most cells is
  // not played while another move exists, so that its groups can grow and
  // join, which the squared tally rewards.
  int rolloutChoice(const Board& board) {
    const MoveScan scan = scanMoves(board);
    int held = 1;
    for (int code = 2; code <= 4; ++code) {
      if (scan.counts[code] > scan.counts[held]) held = code;
    }
    const auto isHeld = [&](int cell) {
      return codeAt(board, cell) == held;
    };
    const auto allowed =
        static_cast<size_t>(scan.moves.size() - std::ranges::count_if(scan.moves, isHeld));
    // Now and then any move, so that every order of moves can be reached.
    const bool free = random_.uniform() < kFreeChoice;
    const bool any = allowed == 0 || free;
    const size_t poolSize = any ? scan.moves.size() : allowed;
    size_t pick =
        std::min(static_cast<size_t>(std::floor(poolSize * random_.uniform())), poolSize - 1);
    for (const int cell : scan.moves) {
      if (!any && isHeld(cell)) continue;
      if (pick-- == 0) return cell;
    }
    return scan.moves.back();  // not reached: pick is below the pool's size
  }

  // Successive halving: the budget is split into equal phases; in each, the
  // first moves still in the race get rollouts in turn, and then the better
  // half of them (by the best end found) goes on to the next phase.
  void halving() {
    std::vector<size_t> racing(candidates_.size());
    for (size_t i = 0; i < racing.size(); ++i) racing[i] = i;
    int phases = 1;
    while ((size_t{1} << phases) < racing.size()) ++phases;
    const int64_t phaseBudget = options_.budget / phases;
    for (int phase = 0; racing.size() > 1; ++phase) {
      const int64_t phaseEnd = played_ + phaseBudget;
      for (bool firstRound = true;; firstRound = false) {
        bool stop = false;
        for (const size_t i : racing) {
          if (!firstRound && (played_ >= phaseEnd || exhausted())) {
            stop = true;
            break;
          }
          rollout(candidates_[i]);
        }
        if (stop) break;
      }
      if (exhausted()) return;
      std::stable_sort(racing.begin(), racing.end(), [this](size_t a, size_t b) {
        return candidates_[a].value > candidates_[b].value;
      });
      racing.resize((racing.size() + 1) / 2);
      std::sort(racing.begin(), racing.end());
    }
  }

  void rollout(Candidate& candidate) {
    GameState state = root_;
    ClickResult result = play(state, candidate.cell);
    while (result.end == BoardEnd::kNone) result = play(state, rolloutChoice(state.board));
    reached(candidate, state, result.end);
  }

  void rollouts() {
    for (bool firstRound = true;; firstRound = false) {
      for (Candidate& candidate : candidates_) {
        if (!firstRound && exhausted()) return;
        rollout(candidate);
      }
    }
  }

  // A state's promise: its score and, for each colour, the square of its
  // cells beyond two, as if each colour could still be taken in one group.
  static int64_t promise(const GameState& state) {
    const ColourCounts counts = colourCounts(state.board);
    int64_t estimate = state.score;
    for (int code = 1; code <= 4; ++code) {
      const int64_t beyond = std::max(0, counts[code] - 2);
      estimate += beyond * beyond;
    }
    return estimate;
  }

  struct Node {
    GameState state;
    size_t candidate;  // index of the first move that led here
    int64_t promise;
  };

  // Beam passes of widths 1, 2, 4 ... until the budget is spent; the first
  // pass always runs to the end.
  void beam() {
    for (size_t width = 1;; width *= 2) {
      std::vector<Node> layer{Node{root_, 0, 0}};
      bool atRoot = true;
      while (!layer.empty()) {
        std::vector<Node> next;
        for (const Node& node : layer) {
          if (width > 1 && exhausted()) return;
          const std::vector<int> moves = distinctMoves(node.state.board);
          for (size_t i = 0; i < moves.size(); ++i) {
            Node child{node.state, atRoot ? i : node.candidate, 0};
            const ClickResult result = play(child.state, moves[i]);
            if (result.end != BoardEnd::kNone) {
              reached(candidates_[child.candidate], child.state, result.end);
              continue;
            }
            child.promise = promise(child.state);
            next.push_back(std::move(child));
          }
        }
        atRoot = false;
        std::stable_sort(next.begin(), next.end(),
                         [](const Node& a, const Node& b) { return a.promise > b.promise; });
        if (next.size() > width) next.resize(width);
        layer = std::move(next);
      }
      if (exhausted()) return;
    }
  }

  const GameState& root_;
  const SolverOptions& options_;
  SeededRandom random_;
  std::vector<Candidate> candidates_;
  int64_t played_ = 0;
};

}  // namespace

std::vector<int> distinctMoves(const Board& board) { return scanMoves(board).moves; }

std::optional<SolverMove> bestMove(const GameState& state, const SolverOptions& options) {
  return Search(state, options).run();
}

}  // namespace kirrik
