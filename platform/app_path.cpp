#include "platform/app_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace kirrik {
namespace {

// The settings file is the one data file every start needs, so its presence
// tells a folder of data.
bool holdsData(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / "kirrik.ini", error);
}

// An absolute path from the environment, or an empty one: the XDG rules
// ignore relative paths.
std::filesystem::path absoluteFrom(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

std::filesystem::path userDataFolder(const EnvironmentLookup& environment) {
  if (auto xdg = absoluteFrom(environment, "XDG_DATA_HOME"); !xdg.empty()) return xdg / "kirrik";
  if (auto home = absoluteFrom(environment, "HOME"); !home.empty()) {
    return home / ".local" / "share" / "kirrik";
  }
  return {};
}

std::filesystem::path executableFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

ProgramFolders& storedFolders() {
  static ProgramFolders folders =
      findProgramFolders(executableFolder(), [](const char* name) { return std::getenv(name); });
  return folders;
}

}  // namespace

ProgramFolders findProgramFolders(const std::filesystem::path& exeFolder,
                                  const EnvironmentLookup& environment) {
  const std::filesystem::path installed = exeFolder.parent_path() / "share" / "kirrik";
  const bool programFolder = holdsData(exeFolder) || !holdsData(installed);
  ProgramFolders folders{programFolder ? exeFolder : installed, exeFolder};
  if (programFolder && access(exeFolder.c_str(), W_OK) == 0) return folders;
  // Without HOME nor XDG_DATA_HOME there is no user folder to fall back on;
  // the record then stays beside the program and a failed save names it.
  if (auto user = userDataFolder(environment); !user.empty()) folders.record = user;
  return folders;
}

const std::filesystem::path& appPath() { return storedFolders().data; }

void setAppPath(std::filesystem::path folder) { storedFolders() = {folder, folder}; }

const std::filesystem::path& recordFolder() { return storedFolders().record; }

std::filesystem::path recordFile() { return mapAppPath(recordFolder(), "\\mirvak.src"); }

std::string makeRecordFolder() {
  std::filesystem::path made;
  for (const auto& part : recordFolder()) {
    made /= part;
    if (mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot create folder \"" + made.string() + "\": " + std::strerror(errno);
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(recordFolder(), error)) {
    return "cannot create folder \"" + recordFolder().string() + "\": a file is in its place";
  }
  return {};
}

std::filesystem::path mapAppPath(const std::filesystem::path& base, std::string_view windowsPath) {
  std::string relative(windowsPath);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  const auto start = relative.find_first_not_of('/');
  if (start == std::string::npos) return base;
  return base / relative.substr(start);
}

std::filesystem::path appFile(std::string_view windowsPath) {
  return mapAppPath(appPath(), windowsPath);
}

}  // namespace kirrik
