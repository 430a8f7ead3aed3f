#pragma once
// The program-wide values that start-up makes and that live until the
// program ends: the texts, the sounds, the pointers, the settings and the
// title buttons' pictures. The title screen and the game window use them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cursor_table.h"
#include "app/language_file.h"
#include "app/sound_settings.h"
#include "app/sound_table.h"
#include "engine/ini_file.h"
#include "engine/surface.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/desktop.h"
#include "platform/instance_lock.h"
#include "platform/second_start.h"
#include "scores/record_file.h"

namespace kirrik {

// A title button's picture and the mask it is drawn through.
struct TitleSurfaceRow {
  CGDISurface picture;
  CGDISurface mask;
};

struct ProgramValues {
  // The folder every data file is found under, and the clock of the run.
  ProgramValues(std::filesystem::path folder, Clock& runClock)
      : appFolder(std::move(folder)),
        recordFile(appFolder / "mirvak.src"),
        clock(runClock),
        soundTable(audio, soundSettings) {}
  ProgramValues(const ProgramValues&) = delete;
  ProgramValues& operator=(const ProgramValues&) = delete;

  std::filesystem::path appFolder;
  // The score record file "\mirvak.src": beside the data, unless the program
  // is installed (platform/app_path.h).
  std::filesystem::path recordFile;
  Clock& clock;
  // Held for the whole run, so that a second copy can tell that one runs.
  std::optional<InstanceLock> instanceLock;
  // While the lock is held: a second start brings the windows forward.
  std::unique_ptr<SecondStartListener> secondStarts;
  std::unique_ptr<Desktop> desktop;
  std::optional<double> scale;  // --scale on the command line

  AudioLibrary audio;
  LanguageTexts language;       // lngFlag and lngText
  SoundSettings soundSettings;  // soundOn and musicOn, both on at start-up
  ScoreRecord record;           // the ranking and switches the title screen reads
  CursorTable cursorTable;
  SoundTable soundTable;

  classIniFile settings;   // "\kirrik.ini"
  std::string pictureDir;  // the application path followed by PictureDir
  std::int32_t ButtonMinAlpha = 0;
  std::int32_t surfaceCount = 0;  // MaxButton of [MainSetting]: the highest picture number
  std::vector<TitleSurfaceRow> titleSurfaces;  // rows 0 to surfaceCount
};

// The file of a title picture: pictureDir followed by the name, with nothing
// put in between, as the settings file's folder part expects.
std::filesystem::path titlePicturePath(const ProgramValues& values, std::string_view name);

}  // namespace kirrik
