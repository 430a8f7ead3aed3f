#pragma once
// A second start of the program brings the running copy forward: the copy
// that holds the single-instance lock listens on a Unix socket beside the
// lock file, and a copy that finds the lock taken knocks there before it
// ends. The socket is the user's own: its file is readable and writable by
// the owner only, and a knock from another user is ignored. A socket that
// cannot be made or reached changes nothing else: the first copy runs on,
// the second still ends.
#include <filesystem>
#include <functional>
#include <memory>

namespace kirrik {

class SecondStartListener {
 public:
  // Listens on "kirrik.sock" in `folder` (the lock's, which this process
  // holds), replacing a socket file that a copy before left behind. Each
  // knock calls `onKnock` on the listener's own thread. Null when the
  // socket cannot be made: the program runs without it.
  static std::unique_ptr<SecondStartListener> listen(const std::filesystem::path& folder,
                                                     std::function<void()> onKnock);
  // Stops listening and removes the socket file.
  ~SecondStartListener();
  SecondStartListener(const SecondStartListener&) = delete;
  SecondStartListener& operator=(const SecondStartListener&) = delete;

 private:
  struct Running;
  explicit SecondStartListener(std::unique_ptr<Running> running);
  std::unique_ptr<Running> running_;
};

// Knocks on the socket of the copy that runs with its lock in `folder`;
// false when there is none to reach.
bool knockOnRunningCopy(const std::filesystem::path& folder);

}  // namespace kirrik
