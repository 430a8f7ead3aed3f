#pragma once
// What the game window takes from the program around it: values that live
// for the whole run and that other windows share. The program (or the title
// screen's start-up) makes them and hands them over by reference; they must
// outlive the window.
#include <filesystem>

#include "app/language_file.h"
#include "app/cursor_table.h"
#include "app/sound_settings.h"
#include "app/sound_table.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/desktop.h"
#include "rules/random.h"

namespace kirrik {

struct GameWindowContext {
  Desktop& desktop;
  // The program's folder: every data file is found under it ("\media\...").
  std::filesystem::path appFolder;
  // The window's caption (entry 1), the web page (entry 4) and lngFlag.
  const LanguageTexts& language;
  SoundTable& sounds;
  // The switches and volume bars the sound table reads; the window sets them
  // from the record file and the player's clicks.
  SoundSettings& soundSettings;
  const CursorTable& cursors;
  // Waits, timers and today's date (the day a new record is given).
  Clock& clock;
  // Deals and music tracks; reseeded from the clock before a next board.
  SeededRandom& random;
  // The score record file, read when the window loads and written when the
  // player leaves.
  std::filesystem::path recordFile;
};

}  // namespace kirrik
