#include "app/command_line.h"

namespace kirrik {
namespace {

constexpr char kUsage[] = "usage: kirrik [--help | --version]\n";

constexpr char kHelp[] =
    "Kirrik: a puzzle game of bubbles and bombs.\n"
    "\n"
    "Run kirrik without options and choose a game on the title screen. Click a\n"
    "bubble that touches bubbles of its colour to pop the whole group; click a bomb\n"
    "to blow it up with its neighbours. Clear the board for a bonus; the game ends\n"
    "when no move is left. The ranked game has fewer bombs and keeps the best eight\n"
    "results.\n"
    "\n"
    "Keys on the title screen:\n"
    "  Left, Right, Tab, Shift+Tab  choose a button\n"
    "  Return, Enter, Space  press the chosen button\n"
    "  1, 2, 3            unranked game, ranked game, exit\n"
    "  Escape, Alt+F4     close the title screen and end\n"
    "\n"
    "Keys in the game window:\n"
    "  arrows             move the board cursor\n"
    "  Return, Enter      play the cursor's cell, as a click on it\n"
    "  Ctrl+Z, Backspace  undo: one move in a ranked game, every move of the board\n"
    "                     in Bomb Party\n"
    "  Ctrl+Y, Ctrl+Shift+Z  redo what was undone (Bomb Party only)\n"
    "  F2, Ctrl+N         new game\n"
    "  R                  show or hide the ranking\n"
    "  Escape             exit screen\n"
    "  Y or Return, N or Escape  confirm or decline on the new-game and exit screens\n"
    "  F1                 help\n"
    "  M, S               music and sound switches\n"
    "  H                  a hint: the solver's move shines (unranked game only)\n"
    "  Space              minimise\n"
    "\n"
    "Game controller (any connected one; the left stick works as the D-pad):\n"
    "  D-pad              choose a title button; move the board cursor\n"
    "  A                  press the chosen title button; play the cursor's cell; yes\n"
    "  B                  close the title screen; undo; no\n"
    "  X                  a hint (unranked game only)\n"
    "  Y                  new game\n"
    "  Start              exit screen\n"
    "  Back               close the title screen; show or hide the ranking\n"
    "  LB, RB             music and sound switches\n"
    "\n"
    "Game controller in the name box:\n"
    "  Up, Down           change the letter at the caret\n"
    "  Left, Right        move the caret\n"
    "  B                  delete a letter\n"
    "  A                  confirm the name, as ok does\n"
    "\n"
    "Options:\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n";

}  // namespace

CommandLine readCommandLine(const std::vector<std::string_view>& args, std::string_view version) {
  if (args.empty()) return {};
  if (args.size() == 1 && args[0] == "--help") {
    return {CommandLine::Action::kHelp, std::string(kUsage) + "\n" + kHelp, 0};
  }
  if (args.size() == 1 && args[0] == "--version") {
    return {CommandLine::Action::kVersion, "kirrik " + std::string(version) + "\n", 0};
  }
  // The first argument that does not belong: an option followed by more, or
  // anything that is no option.
  const bool optionFirst = args[0] == "--help" || args[0] == "--version";
  const std::string_view wrong = optionFirst ? args[1] : args[0];
  const std::string error = "kirrik: unexpected argument '" + std::string(wrong) + "'";
  return {CommandLine::Action::kError, error + "\n" + kUsage, 2};
}

}  // namespace kirrik
