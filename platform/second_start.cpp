#include "platform/second_start.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/thread_state.h"

namespace kirrik {
namespace {

// A socket's address and its length, which for a name in the abstract
// namespace ends with the name.
struct Address {
  sockaddr_un address{};
  socklen_t length = 0;
};

std::optional<Address> addressOf(const SecondStartSocket& socket) {
  Address made;
  made.address.sun_family = AF_UNIX;
  const std::string_view name =
      socket.abstract ? std::string_view(socket.name).substr(1) : std::string_view(socket.name);
  // An abstract name starts with a NUL byte in place of the path.
  const std::size_t offset = socket.abstract ? 1 : 0;
  if (name.empty() || offset + name.size() >= sizeof(made.address.sun_path)) return std::nullopt;
  std::memcpy(made.address.sun_path + offset, name.data(), name.size());
  made.length =
      socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size() + (socket.abstract ? 0 : 1));
  return made;
}

// Whether `runtimeFolder` is a folder for this user's sockets: an absolute
// path to a folder of this user's that no one else may enter.
bool privateFolder(const char* runtimeFolder) {
  struct stat info {};
  return runtimeFolder != nullptr && runtimeFolder[0] == '/' && stat(runtimeFolder, &info) == 0 &&
         S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// Whether `file` is a socket of this user (what a copy of ours leaves).
bool isOurSocket(const std::filesystem::path& file) {
  struct stat info {};
  return lstat(file.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == geteuid();
}

// Why a knock cannot go to the socket file `file`, or nothing when it may.
std::optional<std::string> refusedSocketFile(const std::string& file) {
  struct stat info {};
  if (lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) {
      return "nothing listens at " + file + " (the copy that runs may be another user's)";
    }
    return file + " cannot be looked at: " + std::strerror(errno);
  }
  if (S_ISLNK(info.st_mode)) return file + " is a symbolic link, not the running copy's socket";
  if (S_ISDIR(info.st_mode)) return file + " is a folder, not the running copy's socket";
  if (S_ISFIFO(info.st_mode)) return file + " is a named pipe, not the running copy's socket";
  if (!S_ISSOCK(info.st_mode)) return file + " is a file, not the running copy's socket";
  if (info.st_uid != geteuid()) return file + " is another user's socket";
  return std::nullopt;
}

const char* runtimeFolder() { return std::getenv("XDG_RUNTIME_DIR"); }

}  // namespace

SecondStartSocket secondStartSocket(const std::filesystem::path& folder,
                                    const char* runtimeFolder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) {
    return {{},
            false,
            "the folder " + folder.string() + " cannot be looked at: " + std::strerror(errno)};
  }
  char identity[64];
  std::snprintf(identity, sizeof identity, "kirrik-%llx-%llx", (unsigned long long)info.st_dev,
                (unsigned long long)info.st_ino);
  if (privateFolder(runtimeFolder)) {
    const std::string path =
        (std::filesystem::path(runtimeFolder) / (std::string(identity) + ".sock")).string();
    if (path.size() < sizeof(sockaddr_un::sun_path)) return {path, false, {}};
  }
  // The abstract namespace is shared by every user of the system: the name
  // carries the user, and both ends check who is at the other.
  return {"@" + std::string(identity) + "-" + std::to_string(geteuid()), true, {}};
}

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
  const SecondStartSocket place = secondStartSocket(folder, runtimeFolder());
  const std::optional<Address> address = addressOf(place);
  if (!address) return nullptr;
  auto running = std::make_unique<Running>();
  if (!place.abstract) running->file = place.name;
  running->onKnock = std::move(onKnock);
  // The lock is ours, so a socket there is one that an earlier copy left;
  // anything else in its place is left alone, and the program goes without.
  if (!place.abstract && isOurSocket(running->file)) unlink(running->file.c_str());
  const int listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listening < 0) return nullptr;
  int stop[2];
  const bool made =
      bind(listening, reinterpret_cast<const sockaddr*>(&address->address), address->length) == 0 &&
      (place.abstract || chmod(running->file.c_str(), S_IRUSR | S_IWUSR) == 0) &&
      ::listen(listening, 4) == 0 && pipe2(stop, O_CLOEXEC) == 0;
  if (!made) {
    close(listening);
    if (!place.abstract && isOurSocket(running->file)) unlink(running->file.c_str());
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
  if (!running_->file.empty()) unlink(running_->file.c_str());
}

KnockResult knockOnRunningCopy(const std::filesystem::path& folder) {
  const SecondStartSocket place = secondStartSocket(folder, runtimeFolder());
  if (!place.error.empty()) return {false, place.error};
  const std::optional<Address> address = addressOf(place);
  if (!address) return {false, "no socket address can hold " + place.name};
  if (!place.abstract) {
    if (auto refused = refusedSocketFile(place.name)) return {false, std::move(*refused)};
  }
  // Never waits: a copy that does not take the knock at once is left be.
  const int knock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (knock < 0) return {false, std::string("no socket can be made: ") + std::strerror(errno)};
  KnockResult result;
  if (connect(knock, reinterpret_cast<const sockaddr*>(&address->address), address->length) != 0) {
    if (errno == ECONNREFUSED && place.abstract) {
      result.failure =
          "nothing listens at " + place.name + " (the copy that runs may be another user's)";
    } else if (errno == ECONNREFUSED) {
      result.failure = "nothing answers at " + place.name;
    } else {
      result.failure = "cannot reach " + place.name + ": " + std::strerror(errno);
    }
  } else {
    // Whoever took the name must be this user: anyone may take an abstract one.
    ucred credentials{};
    socklen_t size = sizeof credentials;
    result.reached = getsockopt(knock, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
                     credentials.uid == geteuid();
    if (!result.reached) result.failure = "another user listens at " + place.name;
  }
  close(knock);
  return result;
}

}  // namespace kirrik
