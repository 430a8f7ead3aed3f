// Kirrik: starts straight into the game window in the ranked mode. The
// title screen will come in front of it.
#include <iostream>
#include <string>

#include "app/language_file.h"
#include "app/sound_settings.h"
#include "app/sound_table.h"
#include "platform/app_path.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/desktop.h"
#include "platform/random.h"
#include "window/form1.h"
#include "window/game_window_context.h"

namespace {

int fail(const std::string& message) {
  std::cerr << "kirrik: " << message << '\n';
  return 1;
}

// A pointer file that is missing leaves the system's pointer.
kirrik::CursorRef cursorFile(const char* windowsPath) {
  return kirrik::loadCursor(kirrik::appFile(windowsPath)).cursor;
}

}  // namespace

int main() {
  using namespace kirrik;
  Desktop::Open open = Desktop::open(systemClock());
  if (!open.desktop) return fail(open.error);
  Desktop& desktop = *open.desktop;

  const LanguageFileResult language = readLanguageFile(appPath());
  if (!language.texts) return fail(language.error);

  // Without a sound device the game plays silently.
  AudioLibrary audio;
  audio.init();
  SoundSettings soundSettings;
  SoundTable sounds(audio, soundSettings);
  sounds.load(appPath());

  const CursorTable cursors{cursorFile("\\data\\m1.cur"), cursorFile("\\data\\m2.cur"),
                            cursorFile("\\data\\m3.cur")};
  // The record's folder is made now: an installed program keeps the record
  // in the player's data folder, which may not exist yet. Without it the game
  // still runs, and the save at the end names the file it could not write.
  if (const std::string error = makeRecordFolder(); !error.empty()) fail(error);
  Random random;
  GameWindowContext context{desktop,   appPath(), *language.texts,
                            sounds,    soundSettings, cursors,
                            systemClock(), random,  recordFile()};
  int status = 0;
  {
    Form1 form(context);
    form.ChuShiHuaGame(false);
    if (auto error = form.show()) {
      status = fail(*error);
    } else {
      desktop.run();
    }
  }
  sounds.release();
  return status;
}
