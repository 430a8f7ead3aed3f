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

  // Takes the lock file `name` in `folder` without waiting, making it when
  // it is missing.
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

// The lock of the running program, "kirrik.lock" in `folder`: the folder of
// the files the program writes (the record and the settings), so that two
// copies that would write the same files never run together, however and by
// whom they were started. A link in the lock file's place is not followed.
// When the lock file cannot be opened or locked nothing is known, and the
// program may start: this says so on standard error.
InstanceLock acquireInstanceLock(const std::filesystem::path& folder);

}  // namespace kirrik
