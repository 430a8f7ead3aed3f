// Reading and replacing whole files, on a real disk.
#include "files/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_folder.h"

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
  }
  ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0);
  for (const char* name : {"missing", ".", "pipe"}) {
    const FileRead read = readRegularFile(folder_ / name, 100);
    EXPECT_TRUE(read.error) << name;
    EXPECT_TRUE(read.bytes.empty()) << name;
  }
  EXPECT_EQ(readRegularFile(folder_ / "pipe", 100).error.message(), "not a regular file");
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

TEST_F(WholeFile, ALinkStaysAndTheFileItPointsToIsReplaced) {
  fs::create_directory(folder_ / "real");
  write(folder_ / "real" / "record", "old");
  // A chain of two links, the second relative to its own folder.
  fs::create_symlink("real/record", folder_ / "inner");
  fs::create_symlink(folder_ / "inner", folder_ / "record");
  ASSERT_FALSE(replaceFileWhole(folder_ / "record", "new"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "record"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "inner"));
  EXPECT_EQ(contents(folder_ / "real" / "record"), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "real"), fs::directory_iterator()), 1);

  // A link to a file not made yet makes it.
  fs::create_symlink("real/later", folder_ / "dangling");
  ASSERT_FALSE(replaceFileWhole(folder_ / "dangling", "made"));
  EXPECT_EQ(contents(folder_ / "real" / "later"), "made");
  EXPECT_TRUE(fs::is_symlink(folder_ / "dangling"));

  fs::create_symlink("loop", folder_ / "loop");
  EXPECT_EQ(replaceFileWhole(folder_ / "loop", "x"), std::errc::too_many_symbolic_link_levels);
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

}  // namespace
}  // namespace kirrik
