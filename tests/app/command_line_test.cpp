/*
 * Checks `readCommandLine` against tables of arguments. Each case checks the chosen action, a part
 * of the text it gives, the exit status and the scale it reads, with the version given as "1.2".
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace kirrik {
namespace {

TEST(CommandLine, HelpAndVersionAnswerAnythingElseIsAnErrorWithTheUsage) {
  using Action = CommandLine::Action;
  // `says` is searched for in the text. An empty `says` matches any text, since `find("")` returns
  // 0.
  struct Case {
    std::vector<std::string_view> args;
    Action action;
    std::string says;  // part of the text
    int status;
  };
  // Only `--help` or `--version` given alone is answered. A second flag, a stray word, a repeated
  // `--scale` or a scale outside 1 to 8 gives `kError` with status 2.
  const Case cases[] = {
      {{}, Action::kPlay, "", 0},
      {{"--help"}, Action::kHelp, "usage: kirrik [--scale N] | --help | --version", 0},
      {{"--version"}, Action::kVersion, "kirrik 1.2\n", 0},
      {{"-h"}, Action::kError, "unexpected argument '-h'\nusage: kirrik", 2},
      {{"--help", "--version"}, Action::kError, "unexpected argument '--version'", 2},
      {{"level1.txt", "--help"}, Action::kError, "unexpected argument 'level1.txt'", 2},
      {{"--scale", "2", "--help"}, Action::kError, "unexpected argument '--help'", 2},
      {{"--scale"}, Action::kError, "--scale needs a number from 1 to 8", 2},
      {{"--scale", "0.5"}, Action::kError, "from 1 to 8, such as 1.5 or 2, not '0.5'", 2},
      {{"--scale=big"}, Action::kError, "not 'big'", 2},
      {{"--scale", "-2"}, Action::kError, "not '-2'", 2},
      {{"--scale", "1", "--scale", "2"}, Action::kError, "--scale is given twice", 2},
  };
  for (const Case& c : cases) {
    const CommandLine line = readCommandLine(c.args, "1.2");
    EXPECT_EQ(line.action, c.action) << c.says;
    EXPECT_NE(line.text.find(c.says), std::string::npos) << line.text;
    EXPECT_EQ(line.exitStatus, c.status) << c.says;
  }
}

TEST(CommandLine, ScaleIsANumberFromOneToEight) {
  // Both `--scale N` and `--scale=N` are accepted, including the bounds 1 and 8 and fractions.
  const std::pair<std::vector<std::string_view>, double> cases[] = {
      {{"--scale", "2"}, 2}, {{"--scale=1.5"}, 1.5}, {{"--scale", "1"}, 1}, {{"--scale", "8"}, 8},
      {{"--scale", "2.75"}, 2.75}};
  for (const auto& [args, scale] : cases) {
    const CommandLine line = readCommandLine(args, "1.2");
    EXPECT_EQ(line.action, CommandLine::Action::kPlay) << line.text;
    // Exact comparison works here because 1.5 and 2.75 are exact in binary.
    EXPECT_EQ(line.scale, scale);
  }
}

}  // namespace
}  // namespace kirrik
