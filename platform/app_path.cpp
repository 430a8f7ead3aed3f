/*
 * Works out, once per process, which folder the program reads its data from and which folder keeps
 * the record file, then maps backslash-named files onto those folders. The first call to
 * storedFolders fills in a ProgramFolders from the executable's folder and the process
 * environment. appPath, recordFolder, recordFile and appFile all read that stored value, and
 * setAppPath overwrites it. findProgramFolders takes the environment and the home lookup as
 * arguments, so its choice depends only on what it is given and on the files it checks.
 */
#include "platform/app_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace kirrik {
namespace {

// The settings file is the one data file every start needs, so its presence
// tells a folder of data.
bool holdsData(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error_code overload, a folder that cannot be read counts as holding no data instead
  // of throwing.
  return std::filesystem::is_regular_file(folder / "kirrik.ini", error);
}

// An absolute path from the environment, or an empty one: the XDG rules
// ignore relative paths.
std::filesystem::path absoluteFrom(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  // An empty value fails this test too, because its first character is the terminator.
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

std::filesystem::path userDataFolder(const EnvironmentLookup& environment,
                                     const std::function<std::filesystem::path()>& passwordHome) {
  if (auto xdg = absoluteFrom(environment, "XDG_DATA_HOME"); !xdg.empty()) return xdg / "kirrik";
  auto home = absoluteFrom(environment, "HOME");
  // The password database is consulted only when HOME is unset or not absolute.
  if (home.empty()) home = passwordHome();
  if (home.empty() || !home.is_absolute()) return {};
  return home / ".local" / "share" / "kirrik";
}

std::filesystem::path executableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // When /proc/self/exe cannot be read, the working directory stands in as the executable's
  // folder.
  return error ? std::filesystem::current_path() : exe.parent_path();
}

ProgramFolders& storedFolders() {
  // The function-local static is built on the first call, so setAppPath still runs the full search
  // once before it overwrites the result.
  static ProgramFolders folders =
      findProgramFolders(executableFolder(), [](const char* name) { return std::getenv(name); });
  return folders;
}

}  // namespace

std::filesystem::path passwordDatabaseHome() {
  // A fixed 16384-byte buffer is used; an entry that does not fit makes getpwuid_r fail, and the
  // home folder then counts as unknown.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return {};
  }
  return found->pw_dir;
}

ProgramFolders findProgramFolders(const std::filesystem::path& exeFolder,
                                  const EnvironmentLookup& environment,
                                  const std::function<std::filesystem::path()>& passwordHome) {
  const std::filesystem::path installed = exeFolder.parent_path() / "share" / "kirrik";
  // With /usr/bin as exeFolder and kirrik.ini only in /usr/share/kirrik, the installed layout
  // wins. When neither folder holds data, the executable's folder is still used.
  const bool programFolder = holdsData(exeFolder) || !holdsData(installed);
  ProgramFolders folders{programFolder ? exeFolder : installed, exeFolder};
  if (programFolder && access(exeFolder.c_str(), W_OK) == 0) return folders;
  // With no home folder at all there is no user folder to fall back on: a
  // writable program folder keeps the record, an installed program none.
  const auto user = userDataFolder(environment, passwordHome);
  // The record stays in the executable's folder only for a read-only program folder with no user
  // folder.
  if (!user.empty() || !programFolder) folders.record = user;
  return folders;
}

const std::filesystem::path& appPath() { return storedFolders().data; }

void setAppPath(std::filesystem::path folder) { storedFolders() = {folder, folder}; }

const std::filesystem::path& recordFolder() { return storedFolders().record; }

std::filesystem::path recordFile() {
  if (recordFolder().empty()) return {};
  return mapAppPath(recordFolder(), "\\mirvak.src");
}

std::optional<std::string> makeRecordFolder() {
  if (recordFolder().empty()) {
    return "the ranking will not be kept: no home folder to keep it in (HOME is not set and the "
           "password database names none)";
  }
  std::filesystem::path made;
  // Iterating the path yields the root first and then each component, so each prefix is created in
  // turn. EEXIST lets parents that already exist pass.
  for (const auto& part : recordFolder()) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot create folder \"" + made.string() + "\": " + std::strerror(errno);
    }
  }
  std::error_code error;
  // mkdir also reports EEXIST for a plain file, so only this check catches a file standing where
  // the folder should be.
  if (!std::filesystem::is_directory(recordFolder(), error)) {
    return "cannot create folder \"" + recordFolder().string() + "\": a file is in its place";
  }
  return std::nullopt;
}

std::filesystem::path mapAppPath(const std::filesystem::path& base, std::string_view windowsPath) {
  std::string relative(windowsPath);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  // "\media\main.jpg" becomes "/media/main.jpg", start is 1, and the result is
  // base/"media/main.jpg". Leading separators are stripped because appending an absolute path
  // would replace base. A string that is empty or all backslashes gives base itself.
  const auto start = relative.find_first_not_of('/');
  if (start == std::string::npos) return base;
  return base / relative.substr(start);
}

std::filesystem::path appFile(std::string_view windowsPath) {
  return mapAppPath(appPath(), windowsPath);
}

}  // namespace kirrik
