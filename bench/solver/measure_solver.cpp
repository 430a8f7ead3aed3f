// measure-solver: plays whole games from seeded deals, each move chosen by one
// player (the solver, the largest group, or at random), and prints the mean
// and spread of the final display values and the solver's time per decision.
//
//   measure-solver [--player solver|largest|random] [--method rollouts|beam]
//                  [--mode ranked|unranked] [--deals N] [--first-seed S]
//                  [--budget MOVES] [--worth POINTS] [--first-board-only yes|no]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "rules/click.h"
#include "rules/play.h"
#include "rules/random.h"
#include "rules/scoring.h"
#include "rules/silent_ports.h"
#include "rules/solver.h"

namespace {

using namespace kirrik;

// Which rule picks each move in playGame; only kSolver's choices are timed.
enum class Player { kSolver, kLargest, kRandom };

// The defaults give 200 ranked deals from seed 1, each move chosen by the solver with
// SolverOptions' own defaults; parse overwrites only the fields named on the command line.
struct Settings {
  Player player = Player::kSolver;
  SolverOptions solver;
  bool unranked = false;
  int deals = 200;
  uint64_t firstSeed = 1;
  bool firstBoardOnly = false;  // each game ends with its first board
};

struct GameFigures {
  int64_t display = 0;
  int boardsCleared = 0;
  int moves = 0;
  double slowestDecision = 0;  // seconds
  double decisionTime = 0;     // seconds, all decisions together
  double decisionCpu = 0;      // processor seconds, all decisions together
};

// The move with the most cells removed; the lowest cell among equals.
int largestMove(const GameState& state) {
  // Only a strictly larger removal replaces best, so among equal sizes the earliest in
  // distinctMoves' order wins; -1 comes back only when no move is found.
  int best = -1;
  size_t bestSize = 0;
  for (const int cell : distinctMoves(state.board)) {
    const size_t size = cellsRemovedBy(state, cell).size();
    if (size > bestSize) {
      best = cell;
      bestSize = size;
    }
  }
  return best;
}

// Plays one deal to its end with ports driven by seed: each turn picks a cell and clicks it,
// moving to the next board after a clear and stopping when the game is over or, with
// firstBoardOnly, at the first clear.
GameFigures playGame(const Settings& settings, uint64_t seed) {
  SeededRandom random(seed);
  SilentPorts silent(random);
  const Ports ports = silent.ports();
  GameState state;
  ChuShiHuaGame(state, settings.unranked);
  startGame(state, ports);
  // A second stream derived from the same seed keeps the random player's picks repeatable for each
  // deal without drawing from the deal's own random numbers.
  SeededRandom choices(seed ^ 0x9e3779b97f4a7c15ULL);
  GameFigures figures;
  for (;;) {
    const std::vector<int> moves = distinctMoves(state.board);
    // A first deal without a move: any click ends the game.
    int cell = moves.empty() ? 0 : moves.front();
    if (!moves.empty()) {
      if (settings.player == Player::kLargest) {
        cell = largestMove(state);
      } else if (settings.player == Player::kRandom) {
        // For example, 7 moves and a draw of 0.5 give index floor(3.5) = 3.
        cell = moves[static_cast<size_t>(std::floor(moves.size() * choices.uniform()))];
      } else {
        // Wall time and processor time are taken around bestMove alone, so setting up and clicking
        // are not counted.
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        cell = bestMove(state, settings.solver)->cell;
        figures.decisionCpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        figures.decisionTime += took.count();
        figures.slowestDecision = std::max(figures.slowestDecision, took.count());
      }
    }
    ++figures.moves;
    const ClickResult result = clickCell(state, cell, ports);
    if (result.end == BoardEnd::kCleared) {
      if (settings.firstBoardOnly) break;
      nextBoard(state, ports);
    }
    if (result.end == BoardEnd::kOver) break;
  }
  figures.display = displayValue(state.score, state.boardsCleared);
  figures.boardsCleared = state.boardsCleared;
  return figures;
}

[[noreturn]] void usage() {
  std::fputs(
      "usage: measure-solver [--player solver|largest|random] [--method rollouts|beam]\n"
      "       [--mode ranked|unranked] [--deals N] [--first-seed S] [--budget MOVES]\n"
      "       [--worth POINTS] [--first-board-only yes|no]\n",
      stderr);
  std::exit(2);
}

long long number(const char* text) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // Only a whole, non-negative decimal number with nothing after it is accepted; anything else
  // prints the usage and exits with status 2.
  if (end == text || *end != '\0' || value < 0) usage();
  return value;
}

Settings parse(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Every option takes a value, so an option given last without one is an error; i then moves
    // onto the value, which the number calls read through argv[i].
    if (i + 1 >= argc) usage();
    const std::string_view value = argv[++i];
    if (arg == "--player") {
      if (value == "solver")
        s.player = Player::kSolver;
      else if (value == "largest")
        s.player = Player::kLargest;
      else if (value == "random")
        s.player = Player::kRandom;
      else
        usage();
    } else if (arg == "--method") {
      // halving is accepted here as well, though the usage text does not list it.
      if (value == "rollouts")
        s.solver.method = SolverMethod::kRollouts;
      else if (value == "beam")
        s.solver.method = SolverMethod::kBeam;
      else if (value == "halving")
        s.solver.method = SolverMethod::kHalving;
      else
        usage();
    } else if (arg == "--mode") {
      if (value != "ranked" && value != "unranked") usage();
      s.unranked = value == "unranked";
    } else if (arg == "--deals") {
      s.deals = static_cast<int>(number(argv[i]));
    } else if (arg == "--first-seed") {
      s.firstSeed = static_cast<uint64_t>(number(argv[i]));
    } else if (arg == "--budget") {
      s.solver.budget = number(argv[i]);
    } else if (arg == "--first-board-only") {
      if (value != "yes" && value != "no") usage();
      s.firstBoardOnly = value == "yes";
    } else if (arg == "--worth") {
      s.solver.clearedBoardWorth = number(argv[i]);
    } else {
      usage();
    }
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const Settings settings = parse(argc, argv);
  std::vector<double> displays;
  double cleared = 0;
  double moves = 0;
  double decisionTime = 0;
  double decisionCpu = 0;
  double slowest = 0;
  for (int d = 0; d < settings.deals; ++d) {
    // Deals use consecutive seeds: first seed 1 and 200 deals play seeds 1 to 200.
    const GameFigures game = playGame(settings, settings.firstSeed + static_cast<uint64_t>(d));
    displays.push_back(static_cast<double>(game.display));
    cleared += game.boardsCleared;
    moves += game.moves;
    decisionTime += game.decisionTime;
    decisionCpu += game.decisionCpu;
    slowest = std::max(slowest, game.slowestDecision);
  }
  const double n = static_cast<double>(displays.size());
  double mean = 0;
  for (const double v : displays) mean += v / n;
  double variance = 0;
  // Sample variance over n - 1, or over 1 for a single game: displays 10 and 20 give mean 15,
  // variance 50, sd about 7.1 and sem 5.
  for (const double v : displays) variance += (v - mean) * (v - mean) / (n > 1 ? n - 1 : 1);
  std::vector<double> sorted = displays;
  std::sort(sorted.begin(), sorted.end());
  // The median is sorted[size / 2], the upper of the middle two for an even count, e.g. index 2 of
  // 4 games.
  std::printf(
      "games %d  mean %.0f  sd %.0f  sem %.0f  min %.0f  median %.0f  max %.0f  "
      "boards cleared/game %.2f  moves/game %.1f",
      settings.deals, mean, std::sqrt(variance), std::sqrt(variance / n), sorted.front(),
      sorted[sorted.size() / 2], sorted.back(), cleared / n, moves / n);
  // Decision times are divided by every click, including a click made on a first deal with no
  // move, which took no decision.
  if (settings.player == Player::kSolver && moves > 0) {
    std::printf("  ms/decision %.1f (processor %.1f)  slowest %.1f", 1000 * decisionTime / moves,
                1000 * decisionCpu / moves, 1000 * slowest);
  }
  std::printf("\n");
  return 0;
}
