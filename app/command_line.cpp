/*
 * Turns the arguments after the program's name into a CommandLine: what to do, the text to print,
 * the exit status and an optional scale. --help and --version count only as the sole argument.
 * Otherwise the arguments are read left to right as --scale N or --scale=N. Reading ends with
 * status 2 at the first other argument, at a second scale, or at a scale text that scaleNumber
 * rejects.
 */
#include "app/command_line.h"

#include "platform/desktop.h"

namespace kirrik {
namespace {

constexpr char kUsage[] = "usage: kirrik [--scale N] | --help | --version\n";

// Printed only by --help, after kUsage and a blank line.
constexpr char kHelp[] =
    "Kirrik: a puzzle game of bubbles and bombs.\n"
    "\n"
    "Run kirrik without options and choose a game on the title screen. Click a\n"
    "bubble that touches bubbles of its colour to pop the whole group; click a bomb\n"
    "to blow it up with its neighbours. Clear the board for a bonus; the game ends\n"
    "when no move is left. The ranked game has fewer bombs and keeps the best eight\n"
    "results; Bomb Party keeps its own best.\n"
    "\n"
    "Points, counted as the score display and the help page count them: a group\n"
    "earns its tally squared times 10 (a row of three +90), a chain of bombs 100 times\n"
    "its bombs times the bubbles it destroyed (2 bombs, 10 bubbles: +2000), a lone\n"
    "bomb 100 for each bubble, a cleared board 100 for each move made on it;\n"
    "each bubble left when the game ends costs 50. The display's last digit is not\n"
    "points: it counts the boards cleared. The side panel shows the board's number.\n"
    "\n"
    "Keys on the title screen:\n"
    "  Left, Right, Tab, Shift+Tab  choose a button\n"
    "  Return, Enter, Space  press the chosen button\n"
    "  1, 2, 3            unranked game, ranked game, exit\n"
    "  Escape, Alt+F4     close the title screen and end\n"
    "\n"
    "Keys in both windows:\n"
    "  F11, Alt+Enter     fullscreen on or off\n"
    "\n"
    "Keys in the game window:\n"
    "  arrows             move the board cursor\n"
    "  Return, Enter      play the cursor's cell, as a click on it; the first Return\n"
    "                     or arrow after a deal, or after the mouse, shows the cursor\n"
    "  Ctrl+Z, Backspace  undo: one move in a ranked game, every move of the board\n"
    "                     in Bomb Party\n"
    "  Ctrl+Y, Ctrl+Shift+Z  redo what was undone (Bomb Party only)\n"
    "  F2, Ctrl+N         new game\n"
    "  R                  show or hide the ranking\n"
    "  Escape             exit screen\n"
    "  Y or Return, N or Escape  confirm or decline on the new-game and exit screens\n"
    "  F1                 the help, in the window: arrows, Page Up, Page Down,\n"
    "                     Home and End scroll it, B opens the help page in the\n"
    "                     browser, Escape or F1 closes it\n"
    "  M, S               music and sound switches\n"
    "  H                  a hint: the solver's move shines (unranked game only)\n"
    "  Space              minimise\n"
    "\n"
    "Game controller (any connected one; the left stick works as the D-pad):\n"
    "  D-pad              choose a title button; move the board cursor; scroll the help\n"
    "  A                  press the chosen title button; play the cursor's cell; yes\n"
    "  B                  close the title screen; undo; no; close the help\n"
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
    "The windows can be sized by dragging their edges; the picture keeps its\n"
    "shape, with bars beside it. Their size and fullscreen are kept for the next\n"
    "start. The first size follows the desktop: GDK_SCALE, else Xft.dpi from the X\n"
    "resources, else the screen's measured dpi, over 96 to the nearest half, as far\n"
    "as the screen has room.\n"
    "\n"
    "Options:\n"
    "  --scale N  show the windows N times their size, N from 1 to 8 (1.5, 2),\n"
    "             as far as the screen has room, in place of the kept size;\n"
    "             KIRRIK_SCALE=N does the same\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n";

}  // namespace

CommandLine readCommandLine(const std::vector<std::string_view>& args, std::string_view version) {
  const auto error = [](const std::string& message) {
    // Every error is "kirrik: " and the message, a newline, then the usage line, with status 2 and
    // no scale. For example, "-x" gives "kirrik: unexpected argument '-x'" followed by kUsage.
    return CommandLine{CommandLine::Action::kError, "kirrik: " + message + "\n" + kUsage, 2, {}};
  };
  // Only an exact single argument counts here. "--help --version" skips both cases and is caught
  // below, with "--version" reported as unexpected.
  if (args.size() == 1 && args[0] == "--help") {
    return {CommandLine::Action::kHelp, std::string(kUsage) + "\n" + kHelp, 0, {}};
  }
  if (args.size() == 1 && args[0] == "--version") {
    return {CommandLine::Action::kVersion, "kirrik " + std::string(version) + "\n", 0, {}};
  }
  // --help and --version stand alone: what follows them does not belong.
  if (!args.empty() && (args[0] == "--help" || args[0] == "--version")) {
    // args has at least two entries here, since the single-argument cases returned above. So
    // args[1] is the first extra argument.
    return error("unexpected argument '" + std::string(args[1]) + "'");
  }
  // Starts as kPlay with empty text, status 0 and no scale. With no arguments it is returned
  // unchanged.
  CommandLine play;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view value;
    // The separate form takes the next argument whatever it is. For "--scale 2", i moves from 0 to
    // 1, so the loop resumes after the number.
    if (args[i] == "--scale" && i + 1 < args.size()) {
      value = args[++i];
    } else if (args[i].starts_with("--scale=")) {
      // 8 is the length of "--scale=", so "--scale=1.5" yields "1.5".
      value = args[i].substr(8);
    } else if (args[i] == "--scale") {
      return error("--scale needs a number from 1 to 8, such as 1.5 or 2");
    } else {
      // The first argument that is no option of ours.
      return error("unexpected argument '" + std::string(args[i]) + "'");
    }
    // Checked before the new value is read, so "--scale 2 --scale=3" fails on the second even
    // though both values are valid.
    if (play.scale) return error("--scale is given twice");
    // A string_view does not promise a terminating null, so the text is copied into a string that
    // c_str can pass on.
    play.scale = scaleNumber(std::string(value).c_str());
    // An empty result means scaleNumber did not accept the text, which is quoted in the message.
    if (!play.scale) {
      return error("--scale needs a number from 1 to 8, such as 1.5 or 2, not '" +
                   std::string(value) + "'");
    }
  }
  return play;
}

}  // namespace kirrik
