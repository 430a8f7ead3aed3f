#include "files/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace kirrik {
namespace {

namespace fs = std::filesystem;

std::error_code lastError() { return {errno, std::generic_category()}; }

class FileErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "kirrik-files"; }
  std::string message(int value) const override {
    switch (value) {
      case 1:
        return "not a regular file";
      case 2:
        return "larger than a file of its kind can be";
      case 3:
        return "a symbolic link, which is not followed";
      default:
        return "owned by another user";
    }
  }
};

const FileErrorCategory& fileErrors() {
  static const FileErrorCategory category;
  return category;
}

// The part of a new file's name after the name of the file it replaces.
constexpr std::string_view kTemporaryMark = ".new-";

// A name for the new file beside `target` that no one else uses: the
// process, a count and a random part, so that saves running at the same
// time never share one and a name planted ahead of time is rarely met.
fs::path temporaryName(const fs::path& target) {
  static std::atomic<uint32_t> count{0};
  uint32_t random = 0;
  if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random) random = 0;
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, "%s%ld-%u-%08x", kTemporaryMark.data(),
                static_cast<long>(::getpid()), static_cast<unsigned>(count++),
                static_cast<unsigned>(random));
  fs::path name = target;
  name += suffix;
  return name;
}

// The writer's process id in a name that temporaryName made for a file's
// name, else 0.
long temporaryWriter(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  name.remove_prefix(mark + kTemporaryMark.size());
  long pid = 0;
  int parts = 0;
  unsigned partDigits = 0;
  for (char c : name) {
    if (c == '-') {
      if (partDigits == 0) return 0;
      ++parts;
      partDigits = 0;
    } else if (std::isxdigit(static_cast<unsigned char>(c)) == 0) {
      return 0;
    } else {
      if (parts == 0) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0 || pid > 99'999'999) return 0;
        pid = pid * 10 + (c - '0');
      }
      ++partDigits;
    }
  }
  return parts == 2 && partDigits == 8 ? pid : 0;
}

// Creates the new file exclusively: a file or link already under the name
// is never opened, and another name is tried instead.
int createTemporary(const fs::path& target, mode_t mode, fs::path& name, std::error_code& error) {
  constexpr int kTries = 100;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    name = temporaryName(target);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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

// Reads from `fd` until its end or until `limit` + 1 bytes are in: one byte
// past the limit tells whether the file holds more.
FileRead readUpTo(int fd, std::size_t limit) {
  FileRead result;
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
  if (result.error) {
    result.bytes.clear();
  } else if (result.bytes.size() > limit) {
    result.bytes.resize(limit);
    result.more = true;
  }
  return result;
}

// Opens `file` as openRegularFile does; `maxBytes` of nothing takes any size.
OpenedFile openChecked(const fs::path& file, std::optional<std::uint64_t> maxBytes,
                       Ownership ownership) {
  OpenedFile opened;
  const bool players = ownership == Ownership::player;
  // Opening without waiting: a named pipe put in the file's place would
  // otherwise hold the open until a writer came. The player's own file is
  // opened without following a link, and its owner is checked on what was
  // opened, so that nothing can be swapped in between.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (players ? O_NOFOLLOW : 0);
  opened.file = FileDescriptor(::open(file.c_str(), flags));
  struct stat status {};
  if (!opened.file.isOpen() && players && errno == ELOOP) {
    opened.error = symbolicLink();
  } else if (!opened.file.isOpen() || ::fstat(opened.file.get(), &status) != 0) {
    opened.error = lastError();
  } else if (!S_ISREG(status.st_mode)) {
    opened.error = notARegularFile();
  } else if (players && status.st_uid != ::geteuid()) {
    opened.error = ownedByAnotherUser();
  } else if (maxBytes && static_cast<std::uint64_t>(status.st_size) > *maxBytes) {
    opened.error = fileTooLarge();
  } else {
    opened.size = static_cast<std::uint64_t>(status.st_size);
  }
  if (opened.error) opened.file = FileDescriptor();
  return opened;
}

}  // namespace

std::error_code notARegularFile() { return {1, fileErrors()}; }
std::error_code fileTooLarge() { return {2, fileErrors()}; }
std::error_code symbolicLink() { return {3, fileErrors()}; }
std::error_code ownedByAnotherUser() { return {4, fileErrors()}; }

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int FileDescriptor::release() { return std::exchange(fd_, -1); }

OpenedFile openRegularFile(const fs::path& file, std::uint64_t maxBytes) {
  return openChecked(file, maxBytes, Ownership::anyone);
}

FileRead readWholeFile(const fs::path& file, std::size_t maxBytes, Ownership ownership) {
  const OpenedFile opened = openChecked(file, maxBytes, ownership);
  if (opened.error) return {{}, false, opened.error};
  FileRead read = readUpTo(opened.file.get(), maxBytes);
  if (read.more) return {{}, false, fileTooLarge()};
  return read;
}

FileRead readRegularFile(const fs::path& file, std::size_t limit, Ownership ownership) {
  const OpenedFile opened = openChecked(file, std::nullopt, ownership);
  if (opened.error) return {{}, false, opened.error};
  return readUpTo(opened.file.get(), limit);
}

std::error_code replaceFileWhole(const fs::path& file, std::string_view bytes) {
  // The new file takes the permissions of the regular file it replaces
  // (never its set-id bits: it holds data); a file made for the first time,
  // or one that replaces a link, gets what the process's file mode mask
  // allows. Nothing is looked up through a link. In a folder that others
  // can write to, another user's file stays theirs.
  mode_t mode = 0666;
  struct stat old {};
  bool keepMode = false;
  if (::lstat(file.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    keepMode = S_ISREG(old.st_mode);
    if (keepMode && old.st_uid != ::geteuid()) return ownedByAnotherUser();
    if (keepMode) mode = old.st_mode & 0777;
  } else if (errno != ENOENT) {
    return lastError();
  }
  fs::path temporary;
  std::error_code error;
  const int fd = createTemporary(file, mode, temporary, error);
  if (fd < 0) return error;
  // The mask may have taken bits away that the old file had.
  if (keepMode && ::fchmod(fd, mode) != 0) error = lastError();
  if (error) {
    ::close(fd);
  } else {
    error = writeSyncAndClose(fd, bytes);
  }
  // The rename replaces the name itself, whatever it holds.
  if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) error = lastError();
  if (error) {
    ::unlink(temporary.c_str());
    return error;
  }
  syncFolder(file.parent_path());
  return {};
}

int removeLeftoverSaves(const fs::path& folder) {
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    const long writer = temporaryWriter(it->path().filename().string());
    if (writer <= 0) continue;
    // A writer that still runs (or runs as someone else) keeps its file.
    if (::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) continue;
    // In a folder that others can write to, their files are theirs to remove.
    struct stat status {};
    if (::lstat(it->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid()) {
      continue;
    }
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::error_code removeFileDurably(const fs::path& file) {
  if (::unlink(file.c_str()) != 0) return errno == ENOENT ? std::error_code() : lastError();
  syncFolder(file.parent_path());
  return {};
}

}  // namespace kirrik
