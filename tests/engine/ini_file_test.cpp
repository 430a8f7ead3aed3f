// The INI reader and writer, against awkward files on disk.
#include "engine/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/profile.h"
#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh scratch folder and an ini object pointed at kirrik.ini inside it; the
// file itself exists only once a test writes it.
class IniFile : public ::testing::Test {
 protected:
  // SetUp runs after the members are built, so dir_ already holds the scratch folder's path here.
  void SetUp() override { ini_.setINIFileName((dir_ / "kirrik.ini").string()); }
  void write(const std::string& text) {
    // Binary mode keeps the test's bytes exactly as given, so the CR LF, stray CR, NUL and byte
    // order mark cases reach the file unchanged.
    std::ofstream(ini_.INIFileName(), std::ios::binary) << text;
  }
  std::string read() const {
    std::ifstream in(ini_.INIFileName(), std::ios::binary);
    // Reads the whole file byte for byte; a missing file leaves the stream failed and yields an
    // empty string.
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  // dir_ is initialised from scratch_, so scratch_ must stay declared above it: members are built
  // in declaration order.
  ScratchFolder scratch_{"kirrik-ini"};
  fs::path dir_ = scratch_.path();
  classIniFile ini_;
};

// With no file at all, reading gives an empty string and both deletes report no error.
TEST_F(IniFile, MissingFileGivesEmptyValues) {
  EXPECT_EQ(ini_.GetIniKey("MainSetting", "PicDir"), "");
  EXPECT_EQ(ini_.DelIniKey("MainSetting", "PicDir"), std::nullopt);
  EXPECT_EQ(ini_.DelIniSec("MainSetting"), std::nullopt);
  EXPECT_FALSE(fs::exists(ini_.INIFileName())) << "deleting does not create the file";
}

TEST_F(IniFile, ReadsAwkwardFiles) {
  // Values exactly at and well past the 1023-character limit on what a read returns.
  const std::string long1023(1023, 'x'), long2000(2000, 'y');
  const struct {
    const char* name;
    std::string file, section, key, expected;
  } cases[] = {
      {"plain", "[Main]\nKey=value\n", "Main", "Key", "value"},
      {"case of names", "[mAiN]\nkEY=v\n", "MAIN", "key", "v"},
      {"spaces around names and values", "  [ Main ]  \n  Key  =  v w  \n", "Main", "Key", "v w"},
      {"tabs", "[Main]\n\tKey\t=\tv\t\n", "Main", "Key", "v"},
      {"quotes removed", "[Main]\nKey=\"  quoted = text \"\n", "Main", "Key", "quoted = text"},
      {"single quotes", "[Main]\nKey='a'\n", "Main", "Key", "a"},
      {"unmatched quote stays", "[Main]\nKey=\"a\n", "Main", "Key", "\"a"},
      {"first of duplicate sections", "[Main]\nA=1\n[Main]\nA=2\nB=3\n", "Main", "A", "1"},
      {"only the first section counts", "[Main]\nA=1\n[Main]\nB=3\n", "Main", "B", ""},
      {"first of duplicate keys", "[Main]\nA=1\nA=2\n", "Main", "A", "1"},
      {"key of another section", "[One]\nA=1\n[Two]\nB=2\n", "Two", "A", ""},
      {"no trailing newline", "[Main]\nA=last", "Main", "A", "last"},
      {"CR LF", "[Main]\r\nA=1\r\nB=2\r\n", "Main", "A", "1"},
      {"stray carriage returns", "[Main]\rX\r\nA=1\r\r\n", "Main", "A", "1"},
      {"comment lines", "[Main]\n;A=1\n#A=2\nA=3\n", "Main", "A", "3"},
      {"empty value", "[Main]\nA=\n", "Main", "A", ""},
      {"equals in value", "[Main]\nA=b=c\n", "Main", "A", "b=c"},
      {"key before any section", "A=0\n[Main]\nA=1\n", "Main", "A", "1"},
      {"header without bracket", "[Main\nA=1\n", "Main", "A", "1"},
      {"1023 characters whole", "[Main]\nA=" + long1023 + "\n", "Main", "A", long1023},
      {"longer cut to 1023", "[Main]\nA=" + long2000 + "\n", "Main", "A", std::string(1023, 'y')},
      {"cut counts characters", "[Main]\nA=" + std::string(1022, 'z') + "éé\n", "Main", "A",
       std::string(1022, 'z') + "é"},
      {"NUL removed", std::string("[Main]\nA=a\0b\n", 12), "Main", "A", "ab"},
      {"byte order mark", "\xEF\xBB\xBF[Main]\r\nA=1\r\n", "Main", "A", "1"},
      {"binary junk", "\xff\xfe[\x01]\n=\n[Main]\nA=1", "Main", "A", "1"},
  };
  // The whole file is rewritten for each case, so no case sees another's text; the trace names the
  // failing case. The table covers case-insensitive names, trimmed spaces and tabs, one matching
  // pair of quotes removed, the first duplicate section or key winning, and the limit counted in
  // characters: 1022 'z' plus two two-byte 'é' keeps one 'é', 1023 characters in 1024 bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.file);
    EXPECT_EQ(ini_.GetIniKey(c.section, c.key), c.expected);
  }
}

// A replaced key loses its old spacing and trailing note, but every other line stays byte for
// byte. Added lines follow the file's own line ending, a new key goes after the section's last key
// and before a blank line, and a last line without newline gets one before anything is appended
// after it.
TEST_F(IniFile, WritesKeepOtherLinesAsTheyWere) {
  const struct {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"replace a value", "; settings\r\n[Main]\r\n  Key = old ; note\r\nOther=1\r\n",
       "; settings\r\n[Main]\r\nKey=new\r\nOther=1\r\n"},
      {"add a key after the section's last key", "[Main]\nA=1\n\n[Next]\nB=2\n",
       "[Main]\nA=1\nKey=new\n\n[Next]\nB=2\n"},
      {"add a section", "[Other]\nA=1\n", "[Other]\nA=1\n[Main]\nKey=new\n"},
      {"add a section after a last line without newline", "[Other]\r\nA=1",
       "[Other]\r\nA=1\r\n[Main]\r\nKey=new\r\n"},
      {"into an empty section", "[main]\n[Next]\n", "[main]\nKey=new\n[Next]\n"},
      {"key on the last line without newline", "[Main]\nKEY=1", "[Main]\nKEY=new"},
      {"header with a carriage return and no newline", "[main\r", "[main\r\nKey=new\r\n"},
      {"byte order mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF[Main]\r\nKey=new\r\n"},
      {"byte order mark bytes on the last line", "[A]\n;\xEF\xBB\xBF",
       "[A]\n;\xEF\xBB\xBF\n[Main]\nKey=new\n"},
      {"byte order mark kept", "\xEF\xBB\xBF[Main]\nKey=1\n", "\xEF\xBB\xBF[Main]\nKey=new\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.before);
    // Each write must report no error, give exactly the expected bytes and read back as the new
    // value.
    EXPECT_EQ(ini_.WriteIniKey("Main", "Key", "new"), std::nullopt);
    EXPECT_EQ(read(), c.after);
    EXPECT_EQ(ini_.GetIniKey("Main", "Key"), "new");
  }
}

// Whatever else stood in the file (another file's text put in its place, a
// key outside any section, binary bytes) is not carried into the new one.
TEST_F(IniFile, WritesLeaveOutWhatIsNotSettings) {
  // Lines before the first section and lines in a section that have no '=' or hold control bytes
  // are dropped on rewrite, while a tab-indented key and comment or blank lines are kept.
  const struct {
    const char* name;
    std::string before;
    std::string after;
  } cases[] = {
      {"text before the first section", "-----BEGIN KEY-----\nc2VjcmV0=\n[Main]\nKey=1\n",
       "[Main]\nKey=new\n"},
      {"words and control bytes in a section",
       "[Main]\nhunter2\nKey=1\n\x01\x02=3\nA=\x7F\n\tB = 2\n", "[Main]\nKey=new\n\tB = 2\n"},
      {"comments and blank lines stay", "; mine\r\n\r\n[Other]\r\n# too\r\n",
       "; mine\r\n\r\n[Other]\r\n# too\r\n[Main]\r\nKey=new\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.before);
    EXPECT_EQ(ini_.WriteIniKey("Main", "Key", "new"), std::nullopt);
    EXPECT_EQ(read(), c.after);
    EXPECT_EQ(ini_.GetIniKey("Main", "Key"), "new");
  }
}

// A new file is written with CR LF endings, and the folder then holds exactly one entry, so
// nothing besides the settings file is left.
TEST_F(IniFile, WriteCreatesTheFileAndLeavesNoTemporary) {
  EXPECT_EQ(ini_.WriteIniKey("TitleButton", "MaxButton", "2"), std::nullopt);
  EXPECT_EQ(read(), "[TitleButton]\r\nMaxButton=2\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// The failed write must name the file and must not create the missing folder.
TEST_F(IniFile, WriteIntoAMissingFolderChangesNothingAndSaysWhy) {
  ini_.setINIFileName((dir_ / "missing" / "kirrik.ini").string());
  const auto error = ini_.WriteIniKey("A", "B", "C");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(ini_.INIFileName()), std::string::npos) << *error;
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// Runs `use` in a child process that an alarm ends after a few seconds, so
// that a reader which waits forever or throws fails the test instead of
// hanging or ending it.
void finishesInTime(const std::function<void()>& use) {
  // fork gives the child its own copy of the process; std::_Exit ends it at once without running
  // destructors or the test framework's teardown.
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(5);
    try {
      use();
    } catch (...) {
      // Exit code 3 marks an exception, 0 success; callers use 1 and 2 for their own checks.
      std::_Exit(3);
    }
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Any signal or non-zero exit code counts as a failure.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child was stopped";
}

// A reader that opened the pipe could wait for a writer indefinitely, so the calls run inside
// finishesInTime.
TEST_F(IniFile, AFolderOrANamedPipeInPlaceOfTheFileGivesEmptyValues) {
  for (const char* kind : {"folder", "named pipe"}) {
    SCOPED_TRACE(kind);
    const fs::path path = ini_.INIFileName();
    fs::remove_all(path);
    if (std::string_view(kind) == "folder") {
      fs::create_directory(path);
    } else {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    finishesInTime([&] {
      // Exit 1 if a value was read; exit 2 unless both the write and the delete return an error
      // message.
      if (!ini_.GetIniKey("Main", "A").empty()) std::_Exit(1);
      if (!ini_.WriteIniKey("Main", "A", "1") || !ini_.DelIniKey("Main", "A")) std::_Exit(2);
    });
    // Asked in the parent, whose copy of ini_ made none of the child's calls.
    const auto error = ini_.ReadError();
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(ini_.INIFileName()), std::string::npos) << *error;
    // The folder is still a folder afterwards and the pipe did not become one.
    EXPECT_EQ(fs::is_directory(path), std::string_view(kind) == "folder");
  }
}

// kMaxSettingsBytes is the largest accepted size: a file of exactly that many bytes reads
// normally, one byte more gives empty values and a "larger than" error.
TEST_F(IniFile, AFileAboveTheSizeLimitIsRefusedAndKept) {
  std::string text = "[Main]\nA=1\n";
  // Padding with newlines reaches the limit without adding any setting.
  text.resize(kMaxSettingsBytes, '\n');
  write(text);
  EXPECT_EQ(ini_.GetIniKey("Main", "A"), "1");
  EXPECT_EQ(ini_.ReadError(), std::nullopt);

  write(text + "\n");
  EXPECT_EQ(ini_.GetIniKey("Main", "A"), "");
  const auto error = ini_.ReadError();
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("larger than"), std::string::npos) << *error;
  // The write returns the same read error and the oversized file stays as it was.
  EXPECT_EQ(ini_.WriteIniKey("Main", "A", "2"), error);
  EXPECT_EQ(read(), text + "\n");
}

// A link to another file waits at the settings name with ".new" appended; the write must still
// succeed, leave a regular settings file and keep the linked file's text.
TEST_F(IniFile, ALinkPlantedAtATemporaryNameIsNotFollowed) {
  const fs::path victim = dir_ / "victim";
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, ini_.INIFileName() + ".new");
  write("[Main]\nA=1\n");
  EXPECT_EQ(ini_.WriteIniKey("Main", "A", "2"), std::nullopt);
  EXPECT_EQ(read(), "[Main]\nA=2\n");
  EXPECT_FALSE(fs::is_symlink(ini_.INIFileName()));
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

// In a folder that others can write to, a link or another user's file in
// place of a settings file the program writes is never read into the
// player's file, nor written through. The program's own settings, which
// belong to whoever installed it, are still read through a link.
TEST_F(IniFile, APlayersFileIsNeitherReadNorWrittenThroughALinkOrAnotherUsersFile) {
  const fs::path secret = dir_ / "secret";
  std::ofstream(secret) << "[Window]\nWidth=1\npassword=hunter2\n";
  // Handing a file to another owner id usually needs elevated rights; when chown fails the second
  // half of the test is skipped.
  const bool foreignOwned = ::chown(secret.c_str(), 65534, 65534) == 0;
  fs::create_symlink(secret, ini_.INIFileName());
  // The default reader follows the link; only a reader set by readPlayersFileOnly refuses it.
  EXPECT_EQ(ini_.GetIniKey("Window", "Width"), "1");
  classIniFile players;
  players.setINIFileName(ini_.INIFileName());
  players.readPlayersFileOnly();
  EXPECT_EQ(players.GetIniKey("Window", "Width"), "");
  ASSERT_TRUE(players.ReadError());
  EXPECT_NE(players.ReadError()->find("symbolic link"), std::string::npos) << *players.ReadError();
  const auto refused = ini_.WriteIniKey("Window", "Width", "2");
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->find("symbolic link"), std::string::npos) << *refused;
  EXPECT_TRUE(fs::is_symlink(ini_.INIFileName()));
  // The link is replaced by the foreign-owned file itself, which the player's reader still ignores
  // and the write refuses naming another user.
  if (foreignOwned) {
    fs::remove(ini_.INIFileName());
    fs::rename(secret, ini_.INIFileName());
    EXPECT_EQ(players.GetIniKey("Window", "Width"), "");
    const auto foreign = ini_.WriteIniKey("Window", "Width", "2");
    ASSERT_TRUE(foreign);
    EXPECT_NE(foreign->find("another user"), std::string::npos) << *foreign;
  }
  EXPECT_NE(read().find("Width=1\npassword=hunter2"), std::string::npos) << "left as it was";
  // After the rename only the settings file remains; otherwise the link and the secret file are
  // two entries.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
            foreignOwned ? 1 : 2);
}

// A CR or LF in a section, key or value could start a new line or section in the file, so each
// write is refused and the file stays unchanged.
TEST_F(IniFile, ALineBreakInANameOrValueIsRefused) {
  write("[Main]\nA=1\n");
  const struct {
    const char *section, *key, *value;
  } cases[] = {{"Main", "A", "2\n[Other]"},
               {"Main", "A", "2\r"},
               {"Main", "B\nC", "1"},
               {"Ma\r\nin", "A", "1"}};
  for (const auto& c : cases) {
    const auto error = ini_.WriteIniKey(c.section, c.key, c.value);
    ASSERT_TRUE(error.has_value()) << c.section << c.key << c.value;
    EXPECT_NE(error->find("line break"), std::string::npos) << *error;
  }
  EXPECT_EQ(read(), "[Main]\nA=1\n");
}

// Deletes match names case-insensitively; removing section B takes its header and keys but keeps
// the comment line above it, and deleting a missing key or section is no error and changes
// nothing.
TEST_F(IniFile, DeletesKeysAndSections) {
  write("[A]\nx=1\ny=2\n; about B\n[B]\nz=3\n[C]\nw=4\n");
  EXPECT_EQ(ini_.DelIniKey("a", "X"), std::nullopt);
  EXPECT_EQ(read(), "[A]\ny=2\n; about B\n[B]\nz=3\n[C]\nw=4\n");
  EXPECT_EQ(ini_.DelIniSec("b"), std::nullopt);
  EXPECT_EQ(read(), "[A]\ny=2\n; about B\n[C]\nw=4\n");
  EXPECT_EQ(ini_.DelIniKey("C", "missing"), std::nullopt);
  EXPECT_EQ(ini_.DelIniSec("missing"), std::nullopt);
  EXPECT_EQ(read(), "[A]\ny=2\n; about B\n[C]\nw=4\n");
}

// Backslashes at the join are trimmed so exactly one stays between the parts; an empty folder
// still yields a leading backslash.
TEST(IniPath, CombinePathPutsOneBackslashBetween) {
  EXPECT_EQ(classIniFile::CombinePath("C:\\game\\\\", "\\kirrik.ini"), "C:\\game\\kirrik.ini");
  EXPECT_EQ(classIniFile::CombinePath("", "kirrik.ini"), "\\kirrik.ini");
  EXPECT_EQ(classIniFile::CombinePath("dir", "\\\\a.ini"), "dir\\a.ini");
}

}  // namespace
}  // namespace kirrik
