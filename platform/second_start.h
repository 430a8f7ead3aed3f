#pragma once
// A second start of the program brings the running copy forward: the copy
// that holds the single-instance lock listens on a Unix socket, and a copy
// that finds the lock taken knocks there before it ends. The socket lies in
// the user's runtime folder ($XDG_RUNTIME_DIR: the user's alone, and short
// enough for a socket's address), named after the identity of the folder
// that holds the lock (its device and inode), so that two copies with their
// files in one folder meet there however the folder was reached. Without a
// private runtime folder, or where the name would not fit an address, the
// socket is a name in the system's abstract socket namespace, which takes
// no file. The socket is the user's own: its file is readable and writable
// by the owner only, a knock from another user is ignored, and a knock
// reaches only a listener of the same user.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kirrik {

// Where the copy with its lock in `folder` listens: a path in
// `runtimeFolder` (the value of XDG_RUNTIME_DIR, or null) when that is an
// absolute path to a folder of this user's that no one else may enter and
// the path fits a socket's address, else a name in the abstract namespace,
// shown with a leading '@'.
struct SecondStartSocket {
  std::string name;       // the path, or '@' and the abstract name
  bool abstract = false;  // a name in the abstract namespace, not a file
  std::string error;      // why `folder` has no socket (it cannot be looked at), else empty
};
SecondStartSocket secondStartSocket(const std::filesystem::path& folder, const char* runtimeFolder);

class SecondStartListener {
 public:
  // Listens for the copy with its lock in `folder` (which this process
  // holds), in the place secondStartSocket gives for $XDG_RUNTIME_DIR,
  // replacing a socket file that a copy before left behind. Each knock
  // calls `onKnock` on the listener's own thread. Null when the socket
  // cannot be made: the program runs without it.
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

struct KnockResult {
  bool reached = false;
  std::string failure;  // why the running copy was not reached, naming the socket
};

// Knocks on the socket of the copy that runs with its lock in `folder`.
// Never waits: a copy that does not take the knock at once is not reached.
KnockResult knockOnRunningCopy(const std::filesystem::path& folder);

}  // namespace kirrik
