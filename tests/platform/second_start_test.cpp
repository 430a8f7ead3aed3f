// The knock of a second start on the running copy's socket.
#include "platform/second_start.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

// Counts knocks, which arrive on the listener's thread.
struct Knocks {
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;

  void knock() {
    const std::lock_guard guard(mutex);
    ++count;
    arrived.notify_all();
  }
  bool waitFor(int n) {
    std::unique_lock guard(mutex);
    return arrived.wait_for(guard, std::chrono::seconds(10), [&] { return count >= n; });
  }
};

TEST(SecondStart, AKnockReachesTheListenerThroughAnOwnerOnlySocket) {
  ScratchFolder scratch("kirrik-second-start");
  const fs::path socket = scratch.path() / "kirrik.sock";
  EXPECT_FALSE(knockOnRunningCopy(scratch.path())) << "nobody listens yet";
  Knocks knocks;
  {
    // A socket file that a copy before left behind is taken over.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(stale);
    EXPECT_FALSE(knockOnRunningCopy(scratch.path())) << "nobody listens on it";
    auto listener = SecondStartListener::listen(scratch.path(), [&] { knocks.knock(); });
    ASSERT_TRUE(listener);
    struct stat info {};
    ASSERT_EQ(lstat(socket.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(knockOnRunningCopy(scratch.path()));
    EXPECT_TRUE(knockOnRunningCopy(scratch.path()));
    EXPECT_TRUE(knocks.waitFor(2));
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket))) << "the socket goes with the listener";
  EXPECT_FALSE(knockOnRunningCopy(scratch.path()));
}

TEST(SecondStart, WhatCannotBeReachedChangesNothing) {
  ScratchFolder scratch("kirrik-second-start");
  // A file that is not a socket stays where it is, and nobody listens.
  std::ofstream(scratch.path() / "kirrik.sock") << "not a socket";
  EXPECT_EQ(SecondStartListener::listen(scratch.path(), nullptr), nullptr);
  EXPECT_FALSE(knockOnRunningCopy(scratch.path()));
  EXPECT_TRUE(fs::is_regular_file(scratch.path() / "kirrik.sock"));
  // A folder too deep for a socket's address, or one that does not exist.
  const fs::path deep = scratch.path() / std::string(120, 'd');
  EXPECT_EQ(SecondStartListener::listen(deep, nullptr), nullptr);
  EXPECT_FALSE(knockOnRunningCopy(deep));
  EXPECT_EQ(SecondStartListener::listen(scratch.path() / "missing", nullptr), nullptr);
}

}  // namespace
}  // namespace kirrik
