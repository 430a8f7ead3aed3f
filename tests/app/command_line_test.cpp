#include "app/command_line.h"

#include <gtest/gtest.h>

namespace kirrik {
namespace {

TEST(CommandLine, HelpAndVersionAnswerAnythingElseIsAnErrorWithTheUsage) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string_view> args;
    Action action;
    std::string says;  // part of the text
    int status;
  };
  const Case cases[] = {
      {{}, Action::kPlay, "", 0},
      {{"--help"}, Action::kHelp, "usage: kirrik [--help | --version]", 0},
      {{"--version"}, Action::kVersion, "kirrik 1.2\n", 0},
      {{"-h"}, Action::kError, "unexpected argument '-h'\nusage: kirrik", 2},
      {{"--help", "--version"}, Action::kError, "unexpected argument '--version'", 2},
      {{"level1.txt", "--help"}, Action::kError, "unexpected argument 'level1.txt'", 2},
  };
  for (const Case& c : cases) {
    const CommandLine line = readCommandLine(c.args, "1.2");
    EXPECT_EQ(line.action, c.action) << c.says;
    EXPECT_NE(line.text.find(c.says), std::string::npos) << line.text;
    EXPECT_EQ(line.exitStatus, c.status) << c.says;
  }
}

}  // namespace
}  // namespace kirrik
