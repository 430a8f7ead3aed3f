#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace kirrik {

InstanceLock InstanceLock::acquire(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path file = folder / std::string(name);
  // No symbolic link is followed, and a program started later does not
  // inherit the lock. Opened for reading only, which is all flock needs, so
  // that other users of a shared folder can take the same lock file; and
  // without waiting, since a named pipe in its place would hold the open
  // until a writer came. Only a regular file is a lock; nothing is read.
  const int fd = open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    const std::string reason = fd < 0 ? std::strerror(errno) : "not a regular file";
    if (fd >= 0) close(fd);
    return {State::kUnavailable, -1, "cannot open lock file \"" + file.string() + "\": " + reason};
  }
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {State::kHeld, fd, {}};
  const int reason = errno;
  close(fd);
  if (reason == EWOULDBLOCK) return {State::kHeldByOther, -1, {}};
  return {State::kUnavailable, -1,
          "cannot lock \"" + file.string() + "\": " + std::strerror(reason)};
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : state_(other.state_), fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    state_ = other.state_;
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::move(other.error_);
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

InstanceLock acquireInstanceLock(const std::filesystem::path& folder) {
  InstanceLock lock = InstanceLock::acquire(folder);
  if (lock.state() == InstanceLock::State::kUnavailable) {
    std::fprintf(stderr, "kirrik: cannot tell whether another copy runs, starting anyway: %s\n",
                 lock.error().c_str());
  }
  return lock;
}

}  // namespace kirrik
