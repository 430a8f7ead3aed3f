#pragma once
// The single-instance lock: a lock file held with flock for the life of the
// process, so that a second copy of the program can tell at once that one
// runs. The system drops the lock when the process ends, however it ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace kirrik {

class InstanceLock {
 public:
  enum class State {
    kHeld,         // this process holds the lock
    kHeldByOther,  // another process (or another lock object) holds it
    kUnavailable,  // the lock file cannot be made; nothing is known
  };

  // Takes the lock file `name` in `folder` without waiting.
  static InstanceLock acquire(const std::filesystem::path& folder,
                              std::string_view name = "kirrik.lock");

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  ~InstanceLock();

  State state() const { return state_; }
  bool anotherCopyRuns() const { return state_ == State::kHeldByOther; }
  // Why the lock is unavailable, naming the file.
  const std::string& error() const { return error_; }

 private:
  InstanceLock(State state, int fd, std::string error)
      : state_(state), fd_(fd), error_(std::move(error)) {}

  State state_;
  int fd_;
  std::string error_;
};

// The lock of the running program: in $XDG_RUNTIME_DIR when it is set and
// usable, else in the application folder.
InstanceLock acquireInstanceLock();

}  // namespace kirrik
