#pragma once
// The application path: the folder that holds the executable and, beside it,
// every data file the program reads. Data files are named the Windows way, as
// a path under that folder starting with a backslash ("\media\main.jpg");
// this is the one place that maps such names onto the file system.
#include <filesystem>
#include <string_view>

namespace kirrik {

// The folder of the running executable. Tests may point it elsewhere with
// setAppPath.
const std::filesystem::path& appPath();
void setAppPath(std::filesystem::path folder);

// Maps a backslash path such as "\sound\s0.ogg" onto `base`: every backslash
// becomes a folder separator and a leading one is dropped.
std::filesystem::path mapAppPath(const std::filesystem::path& base, std::string_view windowsPath);

// mapAppPath(appPath(), windowsPath).
std::filesystem::path appFile(std::string_view windowsPath);

}  // namespace kirrik
