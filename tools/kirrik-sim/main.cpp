// kirrik-sim: a headless front end to the rules. Reads a script from standard
// input and answers each command with one JSON line on standard output,
// flushed at once, so that another program can drive it line by line.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/kirrik-sim/sim.h"

namespace {

constexpr const char* kUsage =
    "usage: kirrik-sim [--mode ranked|unranked] < script\n"
    "Commands, one a line: board (then 16 rows, top first), deal SEED, click ROW COLUMN,\n"
    "next SEED, undo, show. Blank lines and lines starting with # are skipped.\n";

bool answer(const std::optional<kirrik::SimAnswer>& reply) {
  if (!reply) return true;
  std::fwrite(reply->json.data(), 1, reply->json.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  return !reply->error;
}

}  // namespace

int main(int argc, char** argv) {
  bool unranked = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--mode" && i + 1 < argc) {
      const std::string_view mode = argv[++i];
      if (mode == "ranked" || mode == "unranked") {
        unranked = mode == "unranked";
        continue;
      }
    }
    std::fputs(kUsage, stderr);
    return 2;
  }
  kirrik::Simulator sim(unranked);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!answer(sim.readLine(line))) return 2;
  }
  return answer(sim.endOfScript()) ? 0 : 2;
}
