// Reading and replacing whole files, on a real disk.
#include "files/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/time_limit.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
 protected:
  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::ptrdiff_t entries() const {
    return std::distance(fs::directory_iterator(folder_), fs::directory_iterator());
  }

  ScratchFolder scratch_{"kirrik-files"};
  fs::path folder_ = scratch_.path();
};

TEST_F(WholeFile, ReadsRegularFilesUpToTheLimitOnly) {
  write(folder_ / "ten", "0123456789");
  const struct {
    std::size_t limit;
    std::string bytes;
    bool more;
  } cases[] = {{100, "0123456789", false}, {10, "0123456789", false}, {4, "0123", true}};
  for (const auto& c : cases) {
    const FileRead read = readRegularFile(folder_ / "ten", c.limit);
    EXPECT_FALSE(read.error) << c.limit;
    EXPECT_EQ(read.bytes, c.bytes);
    EXPECT_EQ(read.more, c.more);
    // The whole-file reader takes the file up to its limit and refuses it past.
    const FileRead whole = readWholeFile(folder_ / "ten", c.limit);
    EXPECT_EQ(whole.error, c.more ? fileTooLarge() : std::error_code()) << c.limit;
    EXPECT_EQ(whole.bytes, c.more ? "" : c.bytes);
    const OpenedFile opened = openRegularFile(folder_ / "ten", c.limit);
    EXPECT_EQ(opened.error, c.more ? fileTooLarge() : std::error_code()) << c.limit;
    EXPECT_EQ(opened.file.isOpen(), !c.more);
    EXPECT_EQ(opened.size, c.more ? 0u : 10u);
  }
}

// What can stand in a data file's place: each is refused at once, by every
// way of reading, without waiting and without reading past the limit.
TEST_F(WholeFile, RefusesAnythingButARegularFileWithoutWaiting) {
  ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder_ / "zeros");
  fs::create_directory(folder_ / "folder");
  const struct {
    const char* name;
    std::error_code error;
  } cases[] = {{"missing", std::make_error_code(std::errc::no_such_file_or_directory)},
               {"folder", notARegularFile()},
               {"pipe", notARegularFile()},
               {"zeros", notARegularFile()}};
  const TimeLimit limit(10);
  for (const auto& c : cases) {
    EXPECT_EQ(readRegularFile(folder_ / c.name, 100).error, c.error) << c.name;
    EXPECT_EQ(readWholeFile(folder_ / c.name, 100).error, c.error) << c.name;
    const OpenedFile opened = openRegularFile(folder_ / c.name, 100);
    EXPECT_EQ(opened.error, c.error) << c.name;
    EXPECT_FALSE(opened.file.isOpen()) << c.name;
  }
  EXPECT_EQ(notARegularFile().message(), "not a regular file");
}

// A file the program writes back is read only when it is the player's own:
// a link in its place is not followed, and another user's file (where the
// test can make one: it runs as root) is neither read nor replaced.
TEST_F(WholeFile, ThePlayersFileIsReadOnlyWhenItIsTheirsAndNoLink) {
  write(folder_ / "own", "own");
  fs::create_symlink("own", folder_ / "link to own");
  fs::create_symlink("missing", folder_ / "dangling");
  fs::create_symlink(".", folder_ / "link to a folder");
  write(folder_ / "foreign", "foreign");
  const bool foreignOwned = ::chown((folder_ / "foreign").c_str(), 65534, 65534) == 0;
  const struct {
    const char* name;
    std::error_code error;
  } cases[] = {{"own", {}},
               {"link to own", symbolicLink()},
               {"dangling", symbolicLink()},
               {"link to a folder", symbolicLink()},
               {"foreign", foreignOwned ? ownedByAnotherUser() : std::error_code()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileRead whole = readWholeFile(folder_ / c.name, 100, Ownership::player);
    EXPECT_EQ(whole.error, c.error);
    EXPECT_EQ(readRegularFile(folder_ / c.name, 100, Ownership::player).error, c.error);
    EXPECT_EQ(whole.bytes.empty(), bool(c.error));
  }
  // The program's data is read through links, whoever it belongs to.
  EXPECT_EQ(readWholeFile(folder_ / "link to own", 100).bytes, "own");
  EXPECT_EQ(readWholeFile(folder_ / "foreign", 100).bytes, "foreign");
  if (foreignOwned) {
    EXPECT_EQ(replaceFileWhole(folder_ / "foreign", "mine"), ownedByAnotherUser());
    EXPECT_EQ(contents(folder_ / "foreign"), "foreign");
    EXPECT_EQ(entries(), 5) << "no new file is left behind";
  }
}

TEST_F(WholeFile, ReplacesTheFileAndKeepsItsPermissions) {
  const fs::path file = folder_ / "settings";
  ASSERT_FALSE(replaceFileWhole(file, "first"));
  EXPECT_EQ(contents(file), "first");
  // Bits that the process's mask would take from a new file stay.
  ASSERT_EQ(::chmod(file.c_str(), 0646), 0);
  const mode_t mask = ::umask(022);
  const std::error_code error = replaceFileWhole(file, "second");
  ::umask(mask);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(contents(file), "second");
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0646u);
  EXPECT_EQ(entries(), 1) << "no new file is left behind";
}

// A link planted at the name of a kept file (the program's folder may be
// shared) must never carry a save elsewhere: the save replaces the link
// itself with a regular file, and what the link points to stays untouched.
TEST_F(WholeFile, ASaveReplacesALinkAtTheNameAndNeverWritesThroughIt) {
  fs::create_directory(folder_ / "elsewhere");
  const fs::path victim = folder_ / "elsewhere" / "victim";
  write(victim, "victim's");
  ASSERT_EQ(::chmod(victim.c_str(), 0640), 0);
  // A file of another owner, where the test may make one (it runs as root).
  const fs::path foreign = folder_ / "elsewhere" / "foreign";
  write(foreign, "foreign");
  const bool foreignOwned = ::chown(foreign.c_str(), 65534, 65534) == 0;
  const struct {
    const char* name;
    fs::path pointsTo;
  } cases[] = {{"to a file", victim},
               {"relative", "elsewhere/victim"},
               {"to another owner's file", foreign},
               {"dangling", folder_ / "elsewhere" / "made"},
               {"to a folder", folder_ / "elsewhere"},
               {"loop", "loop"}};
  for (const auto& c : cases) {
    fs::create_symlink(c.pointsTo, folder_ / c.name);
    const std::error_code error = replaceFileWhole(folder_ / c.name, "new");
    EXPECT_FALSE(error) << c.name << ": " << error.message();
    EXPECT_FALSE(fs::is_symlink(folder_ / c.name)) << c.name;
    EXPECT_TRUE(fs::is_regular_file(folder_ / c.name)) << c.name;
    EXPECT_EQ(contents(folder_ / c.name), "new") << c.name;
  }
  EXPECT_EQ(contents(victim), "victim's");
  EXPECT_EQ(contents(foreign), "foreign");
  struct stat status {};
  ASSERT_EQ(::stat(victim.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  if (foreignOwned) {
    ASSERT_EQ(::stat(foreign.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
  }
  EXPECT_FALSE(fs::exists(folder_ / "elsewhere" / "made"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "elsewhere"), fs::directory_iterator()),
            2);
  EXPECT_EQ(entries(), 1 + std::ssize(cases)) << "no new file is left behind";
}

// A disk that fills up during the write.
TEST_F(WholeFile, AFailedReplaceLeavesTheOldFileAndNothingElse) {
  const fs::path file = folder_ / "record";
  write(file, "old");
  fs::create_directory(folder_ / "a folder");

  const std::error_code full =
      withFileSizeLimit(64, [&] { return replaceFileWhole(file, std::string(100, 'n')); });
  EXPECT_EQ(full, std::errc::file_too_large);

  EXPECT_TRUE(replaceFileWhole(folder_ / "a folder", "x"));
  EXPECT_TRUE(replaceFileWhole(folder_ / "missing" / "record", "x"));
  EXPECT_EQ(contents(file), "old");
  EXPECT_TRUE(fs::is_directory(folder_ / "a folder"));
  EXPECT_EQ(entries(), 2);
}

// A save killed between making its new file and the rename leaves the file
// behind; the next start removes every such file of the folder (whichever
// file it was to replace) unless its writer still runs or it is another
// user's.
TEST_F(WholeFile, LeftoversOfKilledSavesAreRemovedAndALiveWritersFileIsKept) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child);
  const std::string live = std::to_string(::getpid());
  write(folder_ / "record", "whole");
  const char* kept[] = {"record", "other.new-", "record.new-x-0-00000000", ".new-1-0-0badf00d"};
  const std::string keptNames[] = {"record.new-" + live + "-3-0badf00d",
                                   "record.new-" + dead + "-3-0badf00d.bak"};
  const std::string gone[] = {"record.new-" + dead + "-0-0badf00d",
                              "record.new-" + dead + "-12-00000000",
                              "window.ini.new-" + dead + "-0-0badf00d",
                              "other.new-" + dead + "-0-0badf00d"};
  for (const char* name : kept) write(folder_ / name, "x");
  for (const auto& name : keptNames) write(folder_ / name, "x");
  for (const auto& name : gone) write(folder_ / name, "x");
  const fs::path theirs = folder_ / ("window.ini.new-" + dead + "-1-0badf00d");
  write(theirs, "x");
  const bool theirsOwned = ::chown(theirs.c_str(), 65534, 65534) == 0;

  EXPECT_EQ(removeLeftoverSaves(folder_), theirsOwned ? 4 : 5);
  for (const auto& name : gone) EXPECT_FALSE(fs::exists(folder_ / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
  for (const auto& name : keptNames) EXPECT_TRUE(fs::exists(folder_ / name)) << name;
  EXPECT_EQ(fs::exists(theirs), theirsOwned);
}

}  // namespace
}  // namespace kirrik
