/*
 * Checks how findProgramFolders picks the data folder and the record folder from the executable's
 * folder, an environment lookup and a password-home lookup, all passed in so no real environment
 * is read. A kirrik.ini beside the executable marks a program folder; one under
 * PREFIX/share/kirrik marks an installed program. The last test changes the global app path with
 * setAppPath, makes the record folder under it and sets the saved path back at its end.
 */
#include "platform/app_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  // The file's presence marks its folder as holding the program's data; the section header gives
  // it ini contents.
  std::ofstream(file) << "[MainSetting]\n";
}

// The environment a case sees: only the variables it names are set.
EnvironmentLookup environmentOf(const std::map<std::string, std::string>& variables) {
  // The map is captured by value, so the returned c_str pointers live as long as the lookup; a
  // name not in the map reads as nullptr, like an unset variable.
  return [variables](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  };
}

TEST(ProgramFolders, DataAndRecordFollowTheLayout) {
  const ScratchFolder scratch("kirrik-app-path");
  const fs::path root = scratch.path();
  // A program folder: data beside the executable.
  touch(root / "copy" / "kirrik.ini");
  // An installed program: PREFIX/bin and PREFIX/share/kirrik.
  fs::create_directories(root / "prefix" / "bin");
  touch(root / "prefix" / "share" / "kirrik" / "kirrik.ini");
  // A folder with no data at all.
  fs::create_directories(root / "bare" / "bin");

  struct Case {
    const char* what;
    fs::path exe;
    std::map<std::string, std::string> environment;
    fs::path data;
    fs::path record;
    // Cases that give "" here have no home folder in the password database either.
    fs::path passwordHome = "/home/pw";
  };
  // The cases read in order: program folder, XDG_DATA_HOME, HOME, password database, then no home
  // at all, where an installed program gets an empty record path rather than bin/.
  const Case cases[] = {
      {"a writable program folder keeps the record beside the program",
       root / "copy",
       {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
       root / "copy",
       root / "copy"},
      {"an installed program keeps it in XDG_DATA_HOME, even with a writable bin/",
       root / "prefix" / "bin",
       {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
       root / "prefix" / "share" / "kirrik",
       "/xdg/kirrik"},
      {"without XDG_DATA_HOME, in ~/.local/share",
       root / "prefix" / "bin",
       {{"HOME", "/home/p"}},
       root / "prefix" / "share" / "kirrik",
       "/home/p/.local/share/kirrik"},
      {"a relative XDG_DATA_HOME is ignored, as the XDG rules say",
       root / "prefix" / "bin",
       {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}},
       root / "prefix" / "share" / "kirrik",
       "/home/p/.local/share/kirrik"},
      {"HOME unset: the home folder of the password database",
       root / "prefix" / "bin",
       {},
       root / "prefix" / "share" / "kirrik",
       "/home/pw/.local/share/kirrik"},
      {"HOME empty or relative: the same",
       root / "prefix" / "bin",
       {{"HOME", "home/p"}},
       root / "prefix" / "share" / "kirrik",
       "/home/pw/.local/share/kirrik"},
      {"with no home folder at all, an installed program keeps no record (never in bin/)",
       root / "prefix" / "bin",
       {{"HOME", ""}},
       root / "prefix" / "share" / "kirrik",
       "",
       ""},
      {"with no home folder at all, a program folder keeps it beside the program",
       root / "copy",
       {},
       root / "copy",
       root / "copy",
       ""},
      {"with no data found, the executable's folder stands for both",
       root / "bare" / "bin",
       {{"HOME", "/home/p"}},
       root / "bare" / "bin",
       root / "bare" / "bin"},
  };
  for (const Case& c : cases) {
    // The third argument answers every password-home lookup with the case's passwordHome.
    const ProgramFolders folders = findProgramFolders(c.exe, environmentOf(c.environment),
                                                      [&] { return c.passwordHome; });
    EXPECT_EQ(folders.data, c.data) << c.what;
    EXPECT_EQ(folders.record, c.record) << c.what;
  }
}

TEST(ProgramFolders, AReadOnlyProgramFolderKeepsTheRecordWithTheUser) {
  // Root passes permission checks, so a folder without write permission would still count as
  // writable.
  if (geteuid() == 0) GTEST_SKIP() << "every folder is writable for root";
  const ScratchFolder scratch("kirrik-app-path");
  touch(scratch / "copy/kirrik.ini");
  // Only read and search are left, so the program folder is not writable and the record must go
  // under HOME.
  fs::permissions(scratch / "copy", fs::perms::owner_read | fs::perms::owner_exec);
  const ProgramFolders folders =
      findProgramFolders(scratch / "copy", environmentOf({{"HOME", "/home/p"}}));
  // Write permission is given back right after the call, before any check runs.
  fs::permissions(scratch / "copy", fs::perms::owner_all);
  EXPECT_EQ(folders.data, scratch / "copy");
  EXPECT_EQ(folders.record, "/home/p/.local/share/kirrik");
}

TEST(RecordFolder, IsMadeWithItsParentsPrivateOrNamedWhenItCannotBe) {
  const ScratchFolder scratch("kirrik-app-path");
  // The app path is global; it is kept here and set back at the end.
  const fs::path saved = appPath();

  setAppPath(scratch / "home/.local/share/kirrik");
  EXPECT_EQ(recordFile(), scratch / "home/.local/share/kirrik/mirvak.src");
  // nullopt means success, with the missing home/.local/share parents made on the way.
  EXPECT_EQ(makeRecordFolder(), std::nullopt);
  EXPECT_TRUE(fs::is_directory(recordFolder()));
  struct stat info {};
  ASSERT_EQ(stat(recordFolder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(makeRecordFolder(), std::nullopt) << "a folder that exists is fine";

  // A regular file named "blocked" stands where a parent folder is needed, so making
  // blocked/kirrik fails and the message names that path.
  touch(scratch / "blocked");
  setAppPath(scratch / "blocked/kirrik");
  EXPECT_NE(makeRecordFolder().value_or("").find((scratch / "blocked").string()), std::string::npos);
  setAppPath(scratch / "blocked");
  // When the app path itself is a file, the message says so instead.
  EXPECT_NE(makeRecordFolder().value_or("").find("a file is in its place"), std::string::npos);

  setAppPath(saved);
}

}  // namespace
}  // namespace kirrik
