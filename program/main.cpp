// Kirrik: start-up shows the animated title screen, then the desktop's one
// event loop runs it; a game button there hands the run over to the game
// window in its mode, which the loop opens and which then carries the run.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/engine_bridge.h"
#include "app/start_up.h"
#include "app/start_up_report.h"
#include "app/window_placement.h"
#include "platform/app_path.h"
#include "platform/clock.h"
#include "platform/display_lost.h"
#include "platform/random.h"
#include "platform/second_start.h"
#include "platform/signals.h"
#include "resume/kept_game.h"
#include "rules/random.h"
#include "title/frm_main.h"
#include "window/form1.h"
#include "window/game_window_context.h"

namespace {

using namespace kirrik;

// The game window, made from what start-up made the first time a game
// button is clicked.
class GameWindow {
 public:
  explicit GameWindow(ProgramValues& values) : values_(values) {}

  // Stores the mode and shows the window, with the game kept from an
  // earlier run of that mode on the board if there is one (a damaged one is
  // named and left aside; the window takes a ranked one off the disk once it
  // has loaded); a picture of the window that cannot be read is kept as the
  // error that ends the program (the loop ends for it at once).
  void handOver(bool unranked) {
    if (!form_) {
      context_ = std::make_unique<GameWindowContext>(GameWindowContext{
          *values_.desktop, values_.appFolder, values_.language, values_.soundTable,
          values_.soundSettings, values_.cursorTable, values_.clock, random_, values_.recordFile});
      form_ = std::make_unique<Form1>(*context_);
    }
    form_->ChuShiHuaGame(unranked);
    // The kept game lies beside the record; with no record kept there is
    // none.
    if (!values_.recordFile.empty()) {
      const auto file = keptGameFile(values_.recordFile.parent_path(), unranked);
      KeptGameLoad kept = readKeptGame(file, unranked);
      if (!kept.message.empty()) std::cerr << "kirrik: " << kept.message << '\n';
      if (kept.game) form_->resumeGame(std::move(*kept.game));
    }
    if (auto error = form_->show()) {
      error_ = std::move(error);
      values_.desktop->quit();
    }
  }

  const std::optional<std::string>& error() const { return error_; }

  // The end's save of the game window, if one was made.
  void saveBeforeTheEnd() {
    if (form_) form_->saveBeforeTheEnd();
  }

 private:
  ProgramValues& values_;
  SeededRandom random_{systemSeed()};
  std::unique_ptr<GameWindowContext> context_;
  std::unique_ptr<Form1> form_;
  std::optional<std::string> error_;
};

// Keeps the windows' size and fullscreen state for the next start, once the
// player has sized or toggled a window (or one was restored).
void keepWindowPlacement(const ProgramValues& values) {
  if (!values.desktop || !values.desktop->placement() || values.recordFile.empty()) return;
  const auto file = windowPlacementFile(values.recordFile.parent_path());
  if (const auto error = saveWindowPlacement(file, *values.desktop->placement())) {
    std::cerr << "kirrik: " << *error << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine command =
      readCommandLine(std::vector<std::string_view>(argv + 1, argv + argc), KIRRIK_VERSION);
  switch (command.action) {
    case CommandLine::Action::kHelp:
    case CommandLine::Action::kVersion:
      std::cout << command.text;
      return command.exitStatus;
    case CommandLine::Action::kError:
      std::cerr << command.text;
      return command.exitStatus;
    case CommandLine::Action::kPlay:
      break;
  }

  handleEndingSignals();
  // An installed program keeps the record in the player's data folder, which
  // may not exist yet. Without it the game still runs, and the save at the
  // end names the file it could not write; without a home folder it keeps
  // no record, and says so.
  if (const std::optional<std::string> error = makeRecordFolder()) {
    std::cerr << "kirrik: " << *error << '\n';
  }
  installEngineSources();
  ProgramValues values(appPath(), systemClock());
  values.recordFile = recordFile();
  values.scale = command.scale;
  GameWindow game(values);
  // Without the display nothing can be drawn or closed any more, but what
  // an orderly end keeps can still be kept.
  onDisplayLost([&game, &values] {
    game.saveBeforeTheEnd();
    keepWindowPlacement(values);
  });
  TitleScreen title([&game](bool unranked) { game.handOver(unranked); });

  const MainResult result = Main(values, title);
  switch (result.end) {
    case MainEnd::kAnotherCopyRuns: {
      // The copy that runs may be hidden or minimised: it comes forward.
      // One that cannot be reached (another user's, or no socket of ours
      // where its socket should be) is named, so that a start is never
      // answered by nothing at all.
      const std::filesystem::path folder = values.recordFile.parent_path();
      const KnockResult knock = knockOnRunningCopy(folder);
      if (knock.reached) return 0;
      reportUnreachedCopy(folder.string(), knock.failure);
      return 1;
    }
    case MainEnd::kFailed:
      reportStartUpFailure(result.error);
      return 1;
    case MainEnd::kTitleShown:
      break;
  }
  // The one loop: the title's frames, then the game window, which carries
  // the run until it is closed; the title's exit button ends it at once.
  values.desktop->run();
  if (game.error()) {
    reportGameWindowFailure(*game.error());
    return 1;
  }
  keepWindowPlacement(values);
  return 0;
}
