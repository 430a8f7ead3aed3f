#pragma once
// The application path: the folder that holds every data file the program
// reads. Data files are named the Windows way, as a path under that folder
// starting with a backslash ("\media\main.jpg"); this is the one place that
// maps such names onto the file system.
//
// Two layouts are known. A program folder (a build's bin/, an unpacked copy)
// has the data beside the executable. An installed program lives in
// PREFIX/bin and finds its data in PREFIX/share/kirrik. The player's own
// files (the record file, and the single-instance lock that guards it) stay
// in a program folder when it is writable; an installed program, or one whose
// folder is read-only, keeps them in $XDG_DATA_HOME/kirrik
// (~/.local/share/kirrik by default, the home folder taken from the password
// database when HOME is unset, empty or relative). With no home folder at
// all, an installed program keeps no record: it never writes into its own
// folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kirrik {

struct ProgramFolders {
  std::filesystem::path data;    // read-only data: pictures, sounds, settings
  std::filesystem::path record;  // the record file and the lock beside it; empty: none is kept
};

// Reads one environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The running user's home folder in the password database; empty when it
// has none.
std::filesystem::path passwordDatabaseHome();

// Decides the two folders for an executable in `exeFolder`, looking at the
// files there, at XDG_DATA_HOME and HOME through `environment`, and at the
// home folder `passwordHome` gives.
ProgramFolders findProgramFolders(
    const std::filesystem::path& exeFolder, const EnvironmentLookup& environment,
    const std::function<std::filesystem::path()>& passwordHome = passwordDatabaseHome);

// The data folder of the running program, found from /proc/self/exe.
const std::filesystem::path& appPath();
// Makes `folder` the program's folder for both data and record, as a program
// folder would be. Tests point the program at a scratch folder with it.
void setAppPath(std::filesystem::path folder);

// The folder of the record file, and the record file "\mirvak.src" in it;
// both empty when no record is kept.
const std::filesystem::path& recordFolder();
std::filesystem::path recordFile();
// Creates recordFolder() and any missing parents (mode 0700, as the XDG
// folders are made). Returns nothing, or why it failed naming the folder,
// or that no record is kept.
[[nodiscard]] std::optional<std::string> makeRecordFolder();

// Maps a backslash path such as "\sound\s0.ogg" onto `base`: every backslash
// becomes a folder separator and a leading one is dropped.
std::filesystem::path mapAppPath(const std::filesystem::path& base, std::string_view windowsPath);

// mapAppPath(appPath(), windowsPath).
std::filesystem::path appFile(std::string_view windowsPath);

}  // namespace kirrik
