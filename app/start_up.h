#pragma once
// Main, the start-up procedure: it refuses a second copy, sets up the sound,
// reads the language file, the pointers, the effects and the settings, loads
// the title buttons' pictures, and then shows the title screen, whose frames
// then run on the desktop's loop. Every failure that stops start-up happens
// before any window is shown.
#include <optional>
#include <string>
#include <vector>

#include "app/program_values.h"

namespace kirrik {

// The title screen as start-up sees it. The title layer, which sits above
// this one, implements it.
class TitleStage {
 public:
  virtual ~TitleStage() = default;

  // The files the title window reads from the title pictures' folder, so
  // that start-up can decode them ahead.
  virtual std::vector<std::string> pictureNames() const { return {}; }

  // Fills the title buttons' table from section "TitleButton". Returns an
  // error naming the file, section and key at fault, or nothing.
  [[nodiscard]] virtual std::optional<std::string> LoadTitleButtons(ProgramValues& values) = 0;

  enum class End {
    kFailed,  // the title screen could not be built; nothing was shown
    kShown,   // the title screen shows; its frames run on the desktop's loop
  };
  struct Outcome {
    End end = End::kShown;
    std::string error;  // for kFailed, naming the file
  };
  // Shows the title window and starts its frames.
  virtual Outcome showFrmMain(ProgramValues& values) = 0;
};

enum class MainEnd {
  kAnotherCopyRuns,  // ended at once: nothing shown, nothing heard
  kFailed,           // start-up stopped; `error` says why
  kTitleShown,       // the title screen shows: the program runs the desktop's loop
};

struct MainResult {
  MainEnd end = MainEnd::kTitleShown;
  std::string error;
};

// Runs start-up with `values` (made for the application folder and clock)
// and the title screen `title`. The values live on after it returns.
MainResult Main(ProgramValues& values, TitleStage& title);

}  // namespace kirrik
