#include "app/start_up.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "app/prefetch_picture_source.h"
#include "app/settings_value.h"
#include "app/title_surfaces.h"
#include "app/window_placement.h"
#include "files/whole_file.h"
#include "platform/app_path.h"
#include "platform/thread_state.h"

namespace kirrik {
namespace {

constexpr char kMainSection[] = "MainSetting";

// Button pictures decoded ahead at most; any further ones are read in turn.
constexpr std::int32_t kButtonsReadAhead = 16;

// The pointer files "\data\m1.cur" to "\data\m3.cur"; one that cannot be read
// leaves the system's pointer in its entry.
void loadCursorTable(ProgramValues& values) {
  for (std::size_t k = 0; k < CursorTable::kEntries; ++k) {
    const std::string file = "\\data\\m" + std::to_string(k + 1) + ".cur";
    values.cursorTable[PointerEntry(k)] = loadCursor(mapAppPath(values.appFolder, file)).cursor;
  }
}

// The settings file's name and the three values of section "MainSetting".
std::optional<std::string> readMainSettings(ProgramValues& values) {
  const std::string file = mapAppPath(values.appFolder, "\\kirrik.ini").string();
  values.settings.setINIFileName(file);
  // Without this check a missing file would be reported as a missing key.
  if (std::optional<std::string> error = values.settings.ReadError()) return std::move(*error);
  // The folder part is joined to the application path as it stands; its
  // backslashes are this system's folder separators.
  std::string folder = values.settings.GetIniKey(kMainSection, "PictureDir");
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  values.pictureDir = values.appFolder.string() + folder;
  const WholeSetting minAlpha = readWholeSetting(values.settings, kMainSection, "ButtonMinAlpha");
  if (!minAlpha) return minAlpha.error;
  const WholeSetting maxButton = readWholeSetting(values.settings, kMainSection, "MaxButton", 0);
  if (!maxButton) return maxButton.error;
  values.ButtonMinAlpha = minAlpha.value;
  values.surfaceCount = maxButton.value;
  return std::nullopt;
}

// The title's pictures in the order start-up reads them: each button's
// picture and mask, then the title window's own.
std::vector<std::string> titlePictureFiles(const ProgramValues& values, const TitleStage& title) {
  std::vector<std::string> files;
  for (std::int32_t i = 0; i <= std::min(values.surfaceCount, kButtonsReadAhead - 1); ++i) {
    files.push_back(titlePicturePath(values, "but" + std::to_string(i) + ".gif").string());
    files.push_back(titlePicturePath(values, "butm" + std::to_string(i) + ".gif").string());
  }
  for (const std::string& name : title.pictureNames()) {
    files.push_back(titlePicturePath(values, name).string());
  }
  return files;
}

}  // namespace

MainResult Main(ProgramValues& values, TitleStage& title) {
  const auto failed = [](std::string error) { return MainResult{MainEnd::kFailed, std::move(error)}; };

  // The lock lies beside the record, the file a second copy would overwrite
  // (with no record kept, there is nothing to guard).
  if (!values.recordFile.empty()) {
    values.instanceLock.emplace(acquireInstanceLock(values.recordFile.parent_path()));
    if (values.instanceLock->anotherCopyRuns()) return {MainEnd::kAnotherCopyRuns, {}};
    // Saves killed before their rename leave their new files behind (the
    // record's, the windows' settings', the kept games'); with the lock
    // held, no other copy of the program is saving now.
    removeLeftoverSaves(values.recordFile.parent_path());
    if (values.instanceLock->state() == InstanceLock::State::kHeld) {
      values.secondStarts =
          SecondStartListener::listen(values.recordFile.parent_path(), &Desktop::askToComeForward);
    }
  }

  // The audio device opens when the title music starts, after the title's
  // first frame; without one every sound is silent and the game runs on.
  values.audio.prepare();

  LanguageFileResult language = readLanguageFile(values.appFolder);
  if (!language.texts) return failed(language.error);
  values.language = std::move(*language.texts);

  values.soundSettings.soundOn = kFlagOn;
  values.soundSettings.musicOn = kFlagOn;
  loadCursorTable(values);
  // The effects' headers are read on a thread of their own (each effect is
  // decoded when it first plays) while the settings, the window system and
  // the pictures are set up here; nothing else touches the audio library
  // until they are all in, just before the title window.
  std::jthread soundLoading([&values] {
    values.soundTable.load(values.appFolder);
    releaseThreadState();
  });

  if (std::optional<std::string> error = readMainSettings(values)) return failed(*error);

  // The title's pictures are decoded on a second thread while this one sets
  // up the window system, which mostly waits on the display. No window shows
  // before the title window.
  PictureSource* const loader = pictureSource();
  std::optional<PrefetchPictureSource> readAhead;
  std::optional<PictureSourceScope> readingAhead;  // the loader is put back at the end
  if (loader != nullptr) {
    readAhead.emplace(*loader);
    readAhead->prefetch(titlePictureFiles(values, title));
    readingAhead.emplace(&*readAhead);
  }
  Desktop::Open open = Desktop::open(values.clock, values.scale);
  if (!open.desktop) return failed(open.error);
  values.desktop = std::move(open.desktop);
  // The windows come back at the size the player left them; a file that
  // cannot be read leaves them at the scale.
  if (!values.recordFile.empty()) {
    const auto file = windowPlacementFile(values.recordFile.parent_path());
    if (const auto placement = readWindowPlacement(file)) values.desktop->setPlacement(*placement);
  }

  if (std::optional<std::string> error = loadTitleSurfaces(values)) return failed(*error);
  if (auto error = title.LoadTitleButtons(values)) return failed(*error);

  soundLoading.join();
  const TitleStage::Outcome shown = title.showFrmMain(values);
  if (shown.end == TitleStage::End::kFailed) return failed(shown.error);
  return {MainEnd::kTitleShown, {}};
}

}  // namespace kirrik
