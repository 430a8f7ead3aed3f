#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace kirrik {
namespace {

namespace fs = std::filesystem;

std::error_code lastError() { return {errno, std::generic_category()}; }

// The one error of our own: a path that names something other than a
// regular file, such as a folder, a named pipe or a device.
class FileErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "kirrik-files"; }
  std::string message(int) const override { return "not a regular file"; }
};

std::error_code notARegularFile() {
  static const FileErrorCategory category;
  return {1, category};
}

// Links are followed this many times at most, as the system does.
constexpr int kMaxLinks = 40;

// The path that a write through `file` would reach: `file` itself, or the
// end of the chain of symbolic links that starts there (which need not
// exist yet).
std::error_code followLinks(fs::path& file) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
      return errno == ENOENT ? std::error_code() : lastError();
    }
    if (!S_ISLNK(status.st_mode)) return {};
    std::error_code error;
    const fs::path next = fs::read_symlink(file, error);
    if (error) return error;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

// A name for the new file beside `target` that no one else uses: the
// process, a count and a random part, so that saves running at the same
// time never share one and a name planted ahead of time is rarely met.
fs::path temporaryName(const fs::path& target) {
  static std::atomic<uint32_t> count{0};
  uint32_t random = 0;
  if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random) random = 0;
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".new-%ld-%u-%08x", static_cast<long>(::getpid()),
                static_cast<unsigned>(count++), static_cast<unsigned>(random));
  fs::path name = target;
  name += suffix;
  return name;
}

// Creates the new file exclusively: a file or link already under the name
// is never opened, and another name is tried instead.
int createTemporary(const fs::path& target, mode_t mode, fs::path& name, std::error_code& error) {
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    name = temporaryName(target);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = lastError();
  return -1;
}

// Writes all bytes, flushes them to the disk and closes the file, checking
// each step; returns the first error.
std::error_code writeSyncAndClose(int fd, std::string_view bytes) {
  std::error_code error;
  while (!bytes.empty() && !error) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
    } else if (errno != EINTR) {
      error = lastError();
    }
  }
  if (!error && ::fsync(fd) != 0) error = lastError();
  if (::close(fd) != 0 && !error) error = lastError();
  return error;
}

// Makes a rename inside `folder` last through a power cut. Best effort: the
// file is whole either way, and by now the rename cannot be taken back.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileRead readRegularFile(const fs::path& file, std::size_t limit) {
  FileRead result;
  // Opening without waiting: a named pipe put in the file's place would
  // otherwise hold the open until a writer came.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.error = lastError();
    return result;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result.error = lastError();
  } else if (!S_ISREG(status.st_mode)) {
    result.error = notARegularFile();
  }
  // One byte past the limit tells whether the file holds more.
  constexpr std::size_t kChunk = 64 * 1024;
  while (!result.error && result.bytes.size() <= limit) {
    const std::size_t have = result.bytes.size();
    const std::size_t want = std::min(kChunk, limit + 1 - have);
    result.bytes.resize(have + want);
    const ssize_t got = ::read(fd, result.bytes.data() + have, want);
    result.bytes.resize(have + static_cast<std::size_t>(got > 0 ? got : 0));
    if (got == 0) break;
    if (got < 0 && errno != EINTR) result.error = lastError();
  }
  ::close(fd);
  if (result.error) {
    result.bytes.clear();
  } else if (result.bytes.size() > limit) {
    result.bytes.resize(limit);
    result.more = true;
  }
  return result;
}

std::error_code replaceFileWhole(const fs::path& file, std::string_view bytes) {
  fs::path target = file;
  if (const std::error_code error = followLinks(target)) return error;
  // The new file takes the old one's permissions; a file made for the first
  // time gets what the process's file mode mask allows.
  mode_t mode = 0666;
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing) {
    mode = old.st_mode & 07777;
  } else if (errno != ENOENT) {
    return lastError();
  }
  fs::path temporary;
  std::error_code error;
  const int fd = createTemporary(target, mode, temporary, error);
  if (fd < 0) return error;
  // The mask may have taken bits away that the old file had.
  if (replacing && ::fchmod(fd, mode) != 0) error = lastError();
  if (error) {
    ::close(fd);
  } else {
    error = writeSyncAndClose(fd, bytes);
  }
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = lastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  syncFolder(target.parent_path());
  return {};
}

}  // namespace kirrik
