// The kept game's format over bytes: what goes in comes out, and every kind
// of damage is refused with its reason.
#include "resume/game_file.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/board.h"

namespace kirrik {
namespace {

// A game in which every field holds a value of its own, so that two fields
// swapped or one dropped shows.
KeptGame sampleGame(bool unranked, KeptStage stage) {
  KeptGame game;
  game.stage = stage;
  GameState& s = game.state;
  ChuShiHuaGame(s, unranked);
  s.gameRunning = true;
  for (int k = 0; k < kCellCount; ++k) {
    s.board[k / kBoardSide][k % kBoardSide] = static_cast<int16_t>(k % 6);
    s.undoBoard[k / kBoardSide][k % kBoardSide] = static_cast<int16_t>((k / 3) % 6);
  }
  s.score = -123456;
  s.undoScore = 70000;
  s.boardsCleared = 12;
  s.boardMoves = 345;
  s.blastBombs = 6;
  s.blastOthers = 21;
  s.recordPos = 7;
  s.musicTrack = 3;
  s.newRecord = true;
  return game;
}

// The bytes with their last four made the checksum of the rest again, as a
// program that wrote them on purpose would.
std::string resealed(std::string bytes) {
  const uint32_t sum = gameFileChecksum(std::string_view(bytes).substr(0, bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(sum >> (8 * i));
  return bytes;
}

// The GAME section begins after the header and its own tag and length.
constexpr size_t kGameBody = 16 + 8;

TEST(GameFileTest, AGameReadsBackAsItWasWritten) {
  for (const bool unranked : {false, true}) {
    for (const KeptStage stage : {KeptStage::kPlaying, KeptStage::kBoardCleared}) {
      const KeptGame game = sampleGame(unranked, stage);
      const GameFileRead read = decodeGame(encodeGame(game), unranked);
      ASSERT_TRUE(read.game) << read.refusal;
      EXPECT_EQ(*read.game, game);
    }
  }
}

TEST(GameFileTest, EveryCutAndEveryDamagedByteIsRefused) {
  const std::string whole = encodeGame(sampleGame(false, KeptStage::kPlaying));
  for (size_t length = 0; length < whole.size(); ++length) {
    EXPECT_FALSE(decodeGame(whole.substr(0, length), false).game) << "cut to " << length;
  }
  for (size_t i = 0; i < whole.size(); ++i) {
    std::string damaged = whole;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    const GameFileRead read = decodeGame(damaged, false);
    EXPECT_FALSE(read.game) << "byte " << i;
    EXPECT_FALSE(read.refusal.empty());
  }
}

TEST(GameFileTest, FilesOfAnotherKindVersionOrModeAreRefusedWithTheirReason) {
  const std::string ranked = encodeGame(sampleGame(false, KeptStage::kPlaying));
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::string later = ranked;
  later[8] = 2;
  std::string unknownMode = ranked;
  unknownMode[10] = 7;
  std::string unknownStage = ranked;
  unknownStage[11] = 3;
  std::string badCell = ranked;
  badCell[kGameBody] = 6;
  std::string negativeCell = ranked;
  negativeCell[kGameBody + 1] = static_cast<char>(0xFF);
  std::string noTrack = ranked;
  noTrack[kGameBody + 2 * 2 * kCellCount + 8 + 10] = 0;
  std::string hugeLength = ranked;
  hugeLength[15] = 0x7F;
  const Case cases[] = {
      {"a record file", std::string(200, '\0'), "not a kept game"},
      {"an empty file", "", "not a kept game"},
      {"a later version", resealed(later), "version 2"},
      {"the other mode", ranked, "other mode"},
      {"an unknown mode", resealed(unknownMode), "mode is unknown"},
      {"an unknown stage", resealed(unknownStage), "stage is unknown"},
      {"a cell code 6", resealed(badCell), "code other than 0 to 5"},
      {"a negative cell code", resealed(negativeCell), "code other than 0 to 5"},
      {"music track 0", resealed(noTrack), "music track"},
      {"bytes after the end", ranked + "x", "after its end"},
      {"a length beyond any game", resealed(hugeLength), "longer than any"},
  };
  for (const Case& c : cases) {
    const bool unranked = std::string_view(c.what) == "the other mode";
    const GameFileRead read = decodeGame(c.bytes, unranked);
    EXPECT_FALSE(read.game) << c.what;
    EXPECT_NE(read.refusal.find(c.reason), std::string::npos) << c.what << ": " << read.refusal;
  }
}

// A later program may add sections; this one skips them and keeps the game.
// Two games in one file are damage, not an addition.
TEST(GameFileTest, UnknownSectionsAreSkippedAndASecondGameIsRefused) {
  const KeptGame game = sampleGame(true, KeptStage::kBoardCleared);
  const std::string plain = encodeGame(game);
  const std::string gameSection = plain.substr(16, plain.size() - 20);
  const auto withSections = [&](const std::string& sections) {
    std::string bytes = plain.substr(0, 12);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(sections.size() >> (8 * i));
    return resealed(bytes + sections + "0000");
  };
  const std::string extra = std::string("HIST") + '\3' + std::string(3, '\0') + "abc";
  const GameFileRead read = decodeGame(withSections(extra + gameSection + extra), true);
  ASSERT_TRUE(read.game) << read.refusal;
  EXPECT_EQ(*read.game, game);

  EXPECT_NE(decodeGame(withSections(gameSection + gameSection), true).refusal.find("two games"),
            std::string::npos);
  EXPECT_NE(decodeGame(withSections(extra), true).refusal.find("no game"), std::string::npos);
  EXPECT_NE(decodeGame(withSections(extra.substr(0, 9)), true).refusal.find("cut short"),
            std::string::npos);
}

}  // namespace
}  // namespace kirrik
