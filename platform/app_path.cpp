#include "platform/app_path.h"

#include <string>
#include <system_error>

namespace kirrik {
namespace {

std::filesystem::path& storedAppPath() {
  static std::filesystem::path folder = [] {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
  }();
  return folder;
}

}  // namespace

const std::filesystem::path& appPath() { return storedAppPath(); }

void setAppPath(std::filesystem::path folder) { storedAppPath() = std::move(folder); }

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
