// The game window's own drawing work, beside memcpy of the window's bytes:
// showA after a move that changed every cell (the whole window composed and
// presented), the move under the pointer lit on the worst boards (the
// largest group, the longest chain: the light moved from one cell to the
// next, worked out, drawn, composed and presented), and one step of
// revealWipe (the bottom row, smeared over the whole panel: the largest
// step), and the whole window painted at scales 1, 1.5 and 2, and at a new
// scale each time, as while the window is resized. Runs on SDL's
// offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/app_path.h"
#include "platform/desktop.h"
#include "rules/board.h"
#include "window/board_view.h"
#include "window/layout.h"
#include "window/media.h"
#include "window/reveal_wipe.h"

namespace kirrik {
namespace {

// Two boards that differ in every cell, so that each showA changes all 256.
Board filledBoard(int offset) {
  Board board{};
  for (int row = 0; row <= boardMax; ++row) {
    for (int column = 0; column <= boardMax; ++column) {
      board[row][column] = int16_t(1 + (row + column + offset) % 5);
    }
  }
  return board;
}

// The game window's board, side panel and cover on the offscreen desktop,
// the cover hidden, shown with a BoardView of `game`.
void withGameWindow(benchmark::State& state, GameState& game,
                    const std::function<void(Window&, BoardView&)>& run) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("KIRRIK_SCALE", "1", 1);
  VirtualClock clock;
  auto open = Desktop::open(clock);
  MediaLoad media = loadMediaPictures(appPath());
  if (!open.desktop || !media.pictures) {
    state.SkipWithError("no window system or no pictures beside the program");
    return;
  }
  Window window(*open.desktop, kFormWidth, kFormHeight, false);
  window.setPicture(media.pictures->main);
  PushButtonShared buttons{appPath(), nullptr, nullptr};
  Form1Controls controls;
  buildControls(window, buttons, controls);
  controls.Picture7->setVisible(false);
  BoardView view(window, controls, *media.pictures, game);
  window.show();
  run(window, view);
}

void showAAllCellsChanged(benchmark::State& state) {
  GameState game;
  withGameWindow(state, game, [&](Window&, BoardView& view) {
    const Board boards[2] = {filledBoard(0), filledBoard(1)};
    int turn = 0;
    for (auto _ : state) {
      game.board = boards[turn ^= 1];
      view.showA();
    }
  });
}
BENCHMARK(showAAllCellsChanged)->Unit(benchmark::kMicrosecond);

// A board of one code: 256 bubbles of one colour are one group, 256 bombs
// one chain.
void lightWholeBoard(benchmark::State& state, int16_t code) {
  GameState game;
  for (BoardRow& row : game.board) row.fill(code);
  game.gameRunning = true;
  BisA(game);
  withGameWindow(state, game, [&](Window& window, BoardView& view) {
    view.showA();
    int cell = 0;
    for (auto _ : state) {
      // The pointer moves to the next cell of the same move: every lit cell
      // is given back its picture and lit again.
      view.light().light(cell ^= 1);
      window.repaintNow();
    }
  });
}
void lightLargestGroup(benchmark::State& state) { lightWholeBoard(state, 1); }
void lightLongestChain(benchmark::State& state) { lightWholeBoard(state, cellBomb); }
BENCHMARK(lightLargestGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK(lightLongestChain)->Unit(benchmark::kMicrosecond);

// The whole game window painted into a buffer at the device's pixels, at
// scale 1 and 2 (the argument, in halves: 2, 3, 4): the work of a whole
// composition without putting it on the screen. Pictures are made at the
// scale once, before the timing.
void paintWholeWindow(benchmark::State& state) {
  GameState game;
  game.board = filledBoard(0);
  withGameWindow(state, game, [&](Window& window, BoardView& view) {
    view.showA();
    const double scale = double(state.range(0)) / 2;
    const Rect size = deviceRect(window.bounds(), scale);
    std::vector<std::uint32_t> pixels(std::size_t(size.width) * size.height);
    const Canvas canvas(pixels.data(), size.width, size.height, size.width, scale);
    window.paintInto(canvas);
    for (auto _ : state) {
      window.paintInto(canvas);
      benchmark::DoNotOptimize(pixels.data());
    }
  });
}
BENCHMARK(paintWholeWindow)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// The whole game window painted at a scale it was never painted at, as
// when the player drags the window's edge: each step is 8 window pixels
// wider, and every picture is resampled for the new size before it is
// drawn. Around scale 1.5 and 2 (the argument, in halves).
void paintAtEachNewSize(benchmark::State& state) {
  GameState game;
  game.board = filledBoard(0);
  withGameWindow(state, game, [&](Window& window, BoardView& view) {
    view.showA();
    const int width = window.bounds().width;
    int step = 0;
    std::vector<std::uint32_t> pixels;
    for (auto _ : state) {
      const double scale = double(state.range(0)) / 2 + double(8 * ++step) / width;
      const Rect size = deviceRect(window.bounds(), scale);
      pixels.assign(std::size_t(size.width) * size.height, 0);
      window.paintInto(Canvas(pixels.data(), size.width, size.height, size.width, scale));
      benchmark::DoNotOptimize(pixels.data());
    }
  });
}
BENCHMARK(paintAtEachNewSize)->Arg(3)->Arg(4)->Iterations(40)->Unit(benchmark::kMillisecond);

void revealLargestStep(benchmark::State& state) {
  MediaLoad media = loadMediaPictures(appPath());
  if (!media.pictures) {
    state.SkipWithError(media.error.c_str());
    return;
  }
  const Picture& picture = *media.pictures->ranking;
  std::vector<std::uint32_t> window(std::size_t(kFormWidth) * kFormHeight);
  Canvas screen(window.data(), kFormWidth, kFormHeight, kFormWidth);
  Canvas panel = screen.within({23, 23, 452, 437});
  for (auto _ : state) {
    RevealSteps steps(picture, 452, 437, 1, 1);
    steps.step(panel);
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(revealLargestStep)->Unit(benchmark::kMicrosecond);

void memcpyWindowBytes(benchmark::State& state) {
  std::vector<std::uint32_t> from(std::size_t(kFormWidth) * kFormHeight, 0xFF102030);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
  }
}
BENCHMARK(memcpyWindowBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kirrik

BENCHMARK_MAIN();
