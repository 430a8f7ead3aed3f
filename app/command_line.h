#pragma once
// The program's command line: no arguments start the game, and so does
// --scale N alone; --help and --version answer on standard output and end;
// anything else is an error.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kirrik {

struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kError };
  Action action = Action::kPlay;
  // What to print: the help or the version on standard output, or the
  // error and the usage line on standard error.
  std::string text;
  int exitStatus = 0;
  // --scale N: window pixels per logical pixel, from 1 to 8.
  std::optional<double> scale;
};

// `args` are the arguments after the program's name.
CommandLine readCommandLine(const std::vector<std::string_view>& args, std::string_view version);

}  // namespace kirrik
