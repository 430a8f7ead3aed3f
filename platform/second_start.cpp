#include "platform/second_start.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "platform/thread_state.h"

namespace kirrik {
namespace {

constexpr const char* kSocketName = "kirrik.sock";

// The socket's address, or nothing when the path does not fit one.
std::optional<sockaddr_un> addressOf(const std::filesystem::path& file) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& path = file.native();
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// Whether `file` is a socket of this user (what a copy of ours leaves).
bool isOurSocket(const std::filesystem::path& file) {
  struct stat info {};
  return lstat(file.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == geteuid();
}

}  // namespace

struct SecondStartListener::Running {
  std::filesystem::path file;
  int socket = -1;
  int stopRead = -1;
  int stopWrite = -1;
  std::function<void()> onKnock;
  std::thread thread;

  void serve() {
    for (;;) {
      pollfd waits[2] = {{socket, POLLIN, 0}, {stopRead, POLLIN, 0}};
      if (poll(waits, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      if (waits[1].revents != 0) break;
      const int peer = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) continue;
      ucred credentials{};
      socklen_t size = sizeof credentials;
      const bool ours = getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
                        credentials.uid == geteuid();
      close(peer);
      if (ours && onKnock) onKnock();
    }
    releaseThreadState();
  }
};

SecondStartListener::SecondStartListener(std::unique_ptr<Running> running)
    : running_(std::move(running)) {}

std::unique_ptr<SecondStartListener> SecondStartListener::listen(
    const std::filesystem::path& folder, std::function<void()> onKnock) {
  auto running = std::make_unique<Running>();
  running->file = folder / kSocketName;
  running->onKnock = std::move(onKnock);
  const std::optional<sockaddr_un> address = addressOf(running->file);
  if (!address) return nullptr;
  // The lock is ours, so a socket there is one that an earlier copy left;
  // anything else in its place is left alone, and the program goes without.
  if (isOurSocket(running->file)) unlink(running->file.c_str());
  const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listening < 0) return nullptr;
  int stop[2];
  const bool made =
      bind(listening, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
      chmod(running->file.c_str(), S_IRUSR | S_IWUSR) == 0 && ::listen(listening, 4) == 0 &&
      pipe2(stop, O_CLOEXEC) == 0;
  if (!made) {
    close(listening);
    if (isOurSocket(running->file)) unlink(running->file.c_str());
    return nullptr;
  }
  running->socket = listening;
  running->stopRead = stop[0];
  running->stopWrite = stop[1];
  Running& serving = *running;
  running->thread = std::thread([&serving] { serving.serve(); });
  return std::unique_ptr<SecondStartListener>(new SecondStartListener(std::move(running)));
}

SecondStartListener::~SecondStartListener() {
  const char stop = 1;
  while (write(running_->stopWrite, &stop, 1) < 0 && errno == EINTR) {
  }
  running_->thread.join();
  close(running_->socket);
  close(running_->stopRead);
  close(running_->stopWrite);
  unlink(running_->file.c_str());
}

bool knockOnRunningCopy(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kSocketName;
  const std::optional<sockaddr_un> address = addressOf(file);
  if (!address || !isOurSocket(file)) return false;
  // Never waits: a copy that does not take the knock at once is left be.
  const int knock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (knock < 0) return false;
  const bool reached =
      connect(knock, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
  close(knock);
  return reached;
}

}  // namespace kirrik
