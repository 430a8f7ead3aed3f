/*
 * Reads and writes the keys Width, Height and Fullscreen of section "Window" in the file
 * windowPlacementFile names; the reader takes all three values or none.
 */
#include "app/window_placement.h"

#include "app/settings_value.h"
#include "engine/ini_file.h"

namespace kirrik {
namespace {

constexpr char kSection[] = "Window";

}  // namespace

std::filesystem::path windowPlacementFile(const std::filesystem::path& folder) {
  return folder / "window.ini";
}

std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file) {
  classIniFile settings;
  settings.setINIFileName(file.string());
  settings.readPlayersFileOnly();
  const auto width = wholeNumber(settings.GetIniKey(kSection, "Width"));
  const auto height = wholeNumber(settings.GetIniKey(kSection, "Height"));
  const std::string fullscreen = settings.GetIniKey(kSection, "Fullscreen");
  // A missing key, a width or height that wholeNumber rejects, or a Fullscreen other than "0" or
  // "1" gives nothing, so a bad file never yields half a placement.
  if (!width || !height || (fullscreen != "0" && fullscreen != "1")) return std::nullopt;
  return WindowPlacement{*width, *height, fullscreen == "1"};
}

std::optional<std::string> saveWindowPlacement(const std::filesystem::path& file,
                                               const WindowPlacement& placement) {
  classIniFile settings;
  settings.setINIFileName(file.string());
  for (const auto& [key, value] :
       {std::pair{"Width", std::to_string(placement.width)},
        std::pair{"Height", std::to_string(placement.height)},
        std::pair{"Fullscreen", std::string(placement.fullscreen ? "1" : "0")}}) {
    // The first write that fails returns its error, and the keys after it are not written.
    if (auto error = settings.WriteIniKey(kSection, key, value)) return error;
  }
  return std::nullopt;
}

}  // namespace kirrik
