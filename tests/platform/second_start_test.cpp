// The knock of a second start on the running copy's socket.
#include "platform/second_start.h"

#include <gtest/gtest.h>
#include <stdlib.h>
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

// A private runtime folder, as XDG_RUNTIME_DIR for the test's process.
class SecondStart : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

  ScratchFolder scratch_{"kirrik-second-start"};
  fs::path runtime_ = scratch_.path() / "runtime";
  fs::path folder_ = scratch_.path();  // where the lock would be
};

TEST_F(SecondStart, AKnockReachesTheListenerThroughAnOwnerOnlySocket) {
  const fs::path socket = secondStartSocket(folder_, runtime_.c_str()).name;
  EXPECT_FALSE(knockOnRunningCopy(folder_).reached) << "nobody listens yet";
  Knocks knocks;
  {
    // A socket file that a copy before left behind is taken over.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(stale);
    const KnockResult unanswered = knockOnRunningCopy(folder_);
    EXPECT_FALSE(unanswered.reached);
    EXPECT_NE(unanswered.failure.find("nothing answers at " + socket.string()), std::string::npos)
        << unanswered.failure;
    auto listener = SecondStartListener::listen(folder_, [&] { knocks.knock(); });
    ASSERT_TRUE(listener);
    struct stat info {};
    ASSERT_EQ(lstat(socket.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(knockOnRunningCopy(folder_).reached);
    // The folder reached another way is the same folder.
    fs::create_directory_symlink(folder_, scratch_.path() / "again");
    EXPECT_TRUE(knockOnRunningCopy(scratch_.path() / "again").reached);
    EXPECT_TRUE(knocks.waitFor(2));
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(socket))) << "the socket goes with the listener";
  const KnockResult gone = knockOnRunningCopy(folder_);
  EXPECT_FALSE(gone.reached);
  EXPECT_NE(gone.failure.find("nothing listens at " + socket.string()), std::string::npos)
      << gone.failure;
}

// The socket lies in a runtime folder only where that is the user's alone
// and the path fits an address; elsewhere it is an abstract name, which a
// folder of any depth reaches as well.
TEST_F(SecondStart, WithoutAPrivateShortRuntimeFolderTheSocketIsAnAbstractName) {
  const fs::path shared = scratch_.path() / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all, fs::perm_options::replace);
  const fs::path deep = scratch_.path() / std::string(100, 'r');
  fs::create_directory(deep);
  fs::permissions(deep, fs::perms::owner_all, fs::perm_options::replace);
  const struct {
    const char* what;
    const char* runtime;
    bool abstract;
  } cases[] = {{"private", runtime_.c_str(), false},
               {"unset", nullptr, true},
               {"relative", ".", true},
               {"open to others", shared.c_str(), true},
               {"missing", "/nonexistent/run", true},
               {"too long", deep.c_str(), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SecondStartSocket place = secondStartSocket(folder_, c.runtime);
    EXPECT_EQ(place.abstract, c.abstract) << place.name;
    EXPECT_EQ(place.name.rfind(c.abstract ? "@kirrik-" : c.runtime, 0), 0u) << place.name;
    EXPECT_NE(place.name, secondStartSocket(shared, c.runtime).name) << "another folder";
  }
  EXPECT_FALSE(secondStartSocket(folder_ / "missing", runtime_.c_str()).error.empty());

  ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
  const fs::path deepFolder = deep / std::string(100, 'f');
  fs::create_directory(deepFolder);
  Knocks knocks;
  auto listener = SecondStartListener::listen(deepFolder, [&] { knocks.knock(); });
  ASSERT_TRUE(listener);
  EXPECT_TRUE(knockOnRunningCopy(deepFolder).reached);
  EXPECT_TRUE(knocks.waitFor(1));
  EXPECT_EQ(SecondStartListener::listen(deepFolder, nullptr), nullptr) << "the name is taken";
}

TEST_F(SecondStart, WhatCannotBeReachedChangesNothing) {
  // A file that is not a socket stays where it is, and nobody listens.
  const fs::path socket = secondStartSocket(folder_, runtime_.c_str()).name;
  std::ofstream(socket) << "not a socket";
  EXPECT_EQ(SecondStartListener::listen(folder_, nullptr), nullptr);
  const KnockResult refused = knockOnRunningCopy(folder_);
  EXPECT_FALSE(refused.reached);
  EXPECT_NE(refused.failure.find(socket.string() + " is a file"), std::string::npos)
      << refused.failure;
  EXPECT_TRUE(fs::is_regular_file(socket));
  // A folder that does not exist has no socket.
  EXPECT_EQ(SecondStartListener::listen(folder_ / "missing", nullptr), nullptr);
  EXPECT_FALSE(knockOnRunningCopy(folder_ / "missing").reached);
}

}  // namespace
}  // namespace kirrik
