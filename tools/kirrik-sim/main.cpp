// kirrik-sim: a headless front end to the rules. Reads a script from standard
// input and answers each command with one JSON line on standard output,
// flushed at once, so that another program can drive it line by line. Ends
// with status 0, 2 at the first line in error, 3 when answers cannot be
// written.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "tools/kirrik-sim/sim.h"

namespace {

constexpr const char* kUsage =
    "usage: kirrik-sim [--mode ranked|unranked] < script\n"
    "Commands, one a line: board (then 16 rows, top first), deal SEED, click ROW COLUMN,\n"
    "next SEED, undo (in the unranked mode back through the board's moves), redo (the\n"
    "unranked mode), show, hint (the solver's move), save FILE and load FILE (the game kept\n"
    "between runs, in the game's own format). Blank lines and lines starting with # are\n"
    "skipped.\n";

// The exit status after a script error, and after answers that could not be
// written (the output is lost, so the reason goes to standard error).
constexpr int kScriptError = 2;
constexpr int kOutputError = 3;

// Writes the answer, if any; returns 0 to go on or the exit status.
int answer(const std::optional<kirrik::SimAnswer>& reply) {
  if (!reply) return 0;
  if (std::fwrite(reply->json.data(), 1, reply->json.size(), stdout) != reply->json.size() ||
      std::fputc('\n', stdout) == EOF || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "kirrik-sim: cannot write the answers: %s\n", std::strerror(errno));
    return kOutputError;
  }
  return reply->error ? kScriptError : 0;
}

// The next line of standard input without its line end; false at the end
// of the input. A line longer than the simulator takes is cut one byte past
// that length, so that reading it costs no more.
bool nextLine(std::string& line) {
  line.clear();
  int c = 0;
  while ((c = std::getchar()) != EOF && c != '\n') {
    line += static_cast<char>(c);
    if (line.size() > kirrik::Simulator::kLongestLine) return true;
  }
  return c == '\n' || !line.empty();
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
    return kScriptError;
  }
  kirrik::Simulator sim(unranked);
  std::string line;
  while (nextLine(line)) {
    if (const int status = answer(sim.readLine(line))) return status;
  }
  return answer(sim.endOfScript());
}
