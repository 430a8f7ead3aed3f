#pragma once
// The size and fullscreen state of the program's windows, kept between runs
// in the settings file "window.ini" of the folder the program writes its
// files in (beside the record, under the same lock). The record's own
// layout does not change for it.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/desktop.h"

namespace kirrik {

std::filesystem::path windowPlacementFile(const std::filesystem::path& folder);

// The placement the file keeps; nothing when the file is missing or its
// values are not numbers. A size that is no use on this screen is left for
// the window to reduce or refuse (Window), so that fullscreen still comes
// back.
std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& file);

// Returns nothing on success, else a message naming the file.
std::optional<std::string> saveWindowPlacement(const std::filesystem::path& file,
                                               const WindowPlacement& placement);

}  // namespace kirrik
