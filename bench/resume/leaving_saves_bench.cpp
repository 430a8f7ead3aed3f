// What leaving in the middle of a game costs: the kept game's save beside
// the score record's, both written as the program writes them (replaced
// whole: a new file flushed to the disk, renamed, the folder flushed), and
// each encoding alone. The files go to the folder in KIRRIK_BENCH_FOLDER,
// else the system's temporary folder: put it on the disk the player's
// record lives on to measure that disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "resume/kept_game.h"
#include "scores/record_file.h"

namespace {

using namespace kirrik;
namespace fs = std::filesystem;

fs::path benchFolder() {
  const char* chosen = std::getenv("KIRRIK_BENCH_FOLDER");
  fs::path folder = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
  folder /= "kirrik-bench-saves-" + std::to_string(::getpid());
  fs::create_directories(folder);
  return folder;
}

// A game late in a long run: every cell filled, every counter high.
KeptGame lateGame() {
  KeptGame game;
  game.state.gameRunning = true;
  game.state.musicTrack = 2;
  for (int k = 0; k < cellCount; ++k) {
    codeAt(game.state.board, k) = static_cast<int16_t>(k % 5 + 1);
    codeAt(game.state.undoBoard, k) = static_cast<int16_t>(k % 4 + 1);
  }
  game.state.score = 1'234'567;
  game.state.boardsCleared = 42;
  return game;
}

// A ranking of full 15-character names, as the name box allows.
ScoreRecord fullRecord() {
  ScoreRecord record = ScoreRecord{};
  record.ranking = defaultRanking(46000);
  for (auto& name : record.ranking.names) name = "Quenzaroth Bomb";
  return record;
}

void BM_EncodeRecord(benchmark::State& state) {
  const ScoreRecord record = fullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(encodeRecord(record));
}

void BM_EncodeGame(benchmark::State& state) {
  const KeptGame game = lateGame();
  for (auto _ : state) benchmark::DoNotOptimize(encodeGame(game));
}

void BM_SaveRecord(benchmark::State& state) {
  const fs::path folder = benchFolder();
  const ScoreRecord record = fullRecord();
  for (auto _ : state) {
    if (saveSCO(folder / "mirvak.src", record)) state.SkipWithError("the save failed");
  }
  fs::remove_all(folder);
}

void BM_KeepGame(benchmark::State& state) {
  const fs::path folder = benchFolder();
  const KeptGame game = lateGame();
  for (auto _ : state) {
    if (keepGame(keptGameFile(folder, false), game)) state.SkipWithError("the save failed");
  }
  fs::remove_all(folder);
}

// The start of a resumed ranked game: the file read, checked and removed.
void BM_TakeGame(benchmark::State& state) {
  const fs::path folder = benchFolder();
  const fs::path file = keptGameFile(folder, false);
  const KeptGame game = lateGame();
  for (auto _ : state) {
    state.PauseTiming();
    if (keepGame(file, game)) state.SkipWithError("the save failed");
    state.ResumeTiming();
    if (!takeKeptGame(file, false).game) state.SkipWithError("the read failed");
  }
  fs::remove_all(folder);
}

BENCHMARK(BM_EncodeRecord);
BENCHMARK(BM_EncodeGame);
BENCHMARK(BM_SaveRecord)->UseRealTime();
BENCHMARK(BM_KeepGame)->UseRealTime();
BENCHMARK(BM_TakeGame)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
