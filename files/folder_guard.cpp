/*
 * Checks that the effective user can make entries in a folder, and takes an exclusive flock on the
 * folder itself, retrying every 5 ms until the patience runs out.
 */
#include "files/folder_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace kirrik {

std::error_code checkWritableFolder(const std::filesystem::path& folder) {
  // Writing makes entries, and reaching them takes search permission.
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    return {errno, std::generic_category()};
  }
  return {};
}

FolderLock FolderLock::take(const std::filesystem::path& folder,
                            std::chrono::milliseconds patience) {
  FileDescriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // An empty descriptor makes held() false, so the caller goes on without a lock.
  if (!fd.isOpen()) return FolderLock(FileDescriptor());
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return FolderLock(std::move(fd));
    // Any failure other than the lock being busy or interrupted gives up at once.
    if (errno != EWOULDBLOCK && errno != EINTR) return FolderLock(FileDescriptor());
    if (std::chrono::steady_clock::now() >= until) return FolderLock(FileDescriptor());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace kirrik
