// The kept game on disk: what the program finds in the game's place, and
// the ranked game's removal as it is read.
#include "resume/kept_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_folder.h"

namespace kirrik {
namespace {

namespace fs = std::filesystem;

// A small running game with two bubbles side by side on the bottom row, used both as the good
// file's content and as what a successful read must give back.
KeptGame runningGame(bool unranked) {
  KeptGame game;
  ChuShiHuaGame(game.state, unranked);
  game.state.gameRunning = true;
  game.state.board[0][0] = game.state.board[0][1] = 2;
  game.state.score = 1234;
  game.state.musicTrack = 2;
  return game;
}

// Binary mode, so the bytes land on disk unchanged; the file is created or cut to zero first.
void write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Each test gets a scratch folder of its own; ranked_ and unranked_ are declared after folder_, so
// they are built from its path only once it exists.
class KeptGameTest : public ::testing::Test {
 protected:
  ScratchFolder folder_{"kirrik-kept-game"};
  fs::path ranked_ = keptGameFile(folder_.path(), false);
  fs::path unranked_ = keptGameFile(folder_.path(), true);
};

// make is a plain function pointer, so the case lambdas cannot capture anything and take the good
// bytes as an argument instead.
TEST_F(KeptGameTest, DamagedOrForeignFilesAreIgnoredWithAMessageNamingThem) {
  const std::string good = encodeGame(runningGame(false));
  struct Case {
    const char* what;
    void (*make)(const fs::path& file, const std::string& good);
  };
  const Case cases[] = {
      {"cut short", [](const fs::path& f, const std::string& g) { write(f, g.substr(0, 100)); }},
      {"a flipped byte",
       [](const fs::path& f, const std::string& g) {
         std::string bytes = g;
         // Byte 500 falls inside the first board, which runs from byte 24 to 1047, so the stored
         // checksum no longer matches.
         bytes[500] ^= 1;
         write(f, bytes);
       }},
      {"with a bubble floating over an empty cell",
       [](const fs::path& f, const std::string&) {
         KeptGame floating = runningGame(false);
         // Cell [0][2] below stays empty; encodeGame seals the file with a correct checksum, so
         // only the board rule can refuse it.
         floating.state.board[1][2] = 3;
         write(f, encodeGame(floating));
       }},
      {"of the other mode",
       [](const fs::path& f, const std::string&) { write(f, encodeGame(runningGame(true))); }},
      {"larger than any game",
       [](const fs::path& f, const std::string& g) {
         // Adding kMaxGameFileBytes bytes puts the file over the limit, however long the good game
         // is.
         write(f, g + std::string(kMaxGameFileBytes, 'x'));
       }},
      {"a folder", [](const fs::path& f, const std::string&) { fs::create_directory(f); }},
      {"a named pipe",
       [](const fs::path& f, const std::string&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a link to a good game",
       [](const fs::path& f, const std::string& g) {
         write(f.string() + ".real", g);
         // The link's target is a bare file name, so it resolves beside the link.
         fs::create_symlink(f.filename().string() + ".real", f);
       }},
  };
  for (const Case& c : cases) {
    // A fresh folder per case, so a folder or pipe planted by one case cannot disturb the next.
    ScratchFolder folder("kirrik-kept-case");
    const fs::path file = keptGameFile(folder.path(), false);
    c.make(file, good);
    const KeptGameLoad load = takeKeptGame(file, false);
    EXPECT_FALSE(load.game) << c.what;
    EXPECT_NE(load.message.find(file.string()), std::string::npos)
        << c.what << ": " << load.message;
  }
}

TEST_F(KeptGameTest, NoFileIsNoGameAndNoMessage) {
  const KeptGameLoad load = takeKeptGame(ranked_, false);
  EXPECT_FALSE(load.game);
  EXPECT_EQ(load.message, "");
  // false means no error; keepGame at 665 reports success the same way.
  EXPECT_FALSE(discardKeptGame(ranked_)) << "nothing to remove is no error";
}

TEST_F(KeptGameTest, ARankedGameIsGoneFromTheDiskOnceReadAndAnUnrankedOneStays) {
  for (const bool unranked : {false, true}) {
    const fs::path& file = unranked ? unranked_ : ranked_;
    ASSERT_FALSE(keepGame(file, runningGame(unranked)));
    const KeptGameLoad load = takeKeptGame(file, unranked);
    ASSERT_TRUE(load.game) << load.message;
    EXPECT_EQ(*load.game, runningGame(unranked));
    // Reading removes only the ranked file.
    EXPECT_EQ(fs::exists(file), unranked) << (unranked ? "unranked" : "ranked");
  }
  ASSERT_FALSE(discardKeptGame(unranked_));
  EXPECT_FALSE(fs::exists(unranked_));
}

// A ranked game that cannot be removed could be played again from the same
// position after a kill: it is not played at all.
TEST_F(KeptGameTest, ARankedGameThatCannotBeRemovedIsNotTaken) {
  if (::geteuid() == 0) GTEST_SKIP() << "root removes files from read-only folders";
  ASSERT_FALSE(keepGame(ranked_, runningGame(false)));
  // Without write permission on the folder, the file inside can still be read but not unlinked.
  fs::permissions(folder_.path(), fs::perms::owner_write, fs::perm_options::remove);
  const KeptGameLoad load = takeKeptGame(ranked_, false);
  // Permission is restored before the checks, so the scratch folder can still be removed.
  fs::permissions(folder_.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(load.game);
  EXPECT_NE(load.message.find("could not be"), std::string::npos) << load.message;
}

}  // namespace
}  // namespace kirrik
