// The kept game's format over bytes: what goes in comes out, and every kind
// of damage is refused with its reason.
#include "resume/game_file.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/board.h"
#include "rules/history.h"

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
  // Settled boards, as moves leave them: column c is 16 - c cells high and
  // the last two columns are empty.
  for (int k = 0; k < cellCount; ++k) {
    const int row = cellRow(k), column = cellColumn(k);
    if (column >= 14 || row >= boardSide - column) continue;
    s.board[row][column] = static_cast<int16_t>(1 + k % 5);
    s.undoBoard[row][column] = static_cast<int16_t>(1 + (k / 3) % 5);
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
  s.boardStartScore = -125000;
  s.account = {-4000000000, 5000000000, true};
  if (unranked) {
    // Two moves made and one of them undone: the game stands between them.
    Position dealt{s.undoBoard, 100, 343, 12};
    Position second = dealt;
    second.board[15][0] = cellEmpty;
    second.score = 200;
    second.boardMoves = 344;
    game.history = MoveHistory({dealt, positionOf(s), second}, {17, 255}, 1);
  }
  return game;
}

// The bytes with their last four made the checksum of the rest again, as a
// program that wrote them on purpose would.
std::string resealed(std::string bytes) {
  const uint32_t sum = gameFileChecksum(std::string_view(bytes).substr(0, bytes.size() - 4));
  for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(sum >> (8 * i));
  return bytes;
}

// A file of the given mode holding exactly `sections`, sealed.
std::string fileWith(bool unranked, const std::string& sections) {
  std::string bytes = encodeGame(sampleGame(unranked, KeptStage::kPlaying)).substr(0, 12);
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(sections.size() >> (8 * i));
  return resealed(bytes + sections + "0000");
}

std::string section(const std::string& tag, const std::string& body) {
  std::string out = tag;
  for (int i = 0; i < 4; ++i) out += static_cast<char>(body.size() >> (8 * i));
  return out + body;
}

// The GAME section of a file as encodeGame writes it (the first one).
std::string gameSectionOf(const std::string& file) {
  return file.substr(16, 8 + 2 * 2 * cellCount + 2 * 4 + 6 * 2 + 1);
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

// The format written out by hand, so that a change to the order, width or
// byte order of any field shows, as a round trip alone would not: a small
// unranked game with one move in its history.
TEST(GameFileTest, ReadsAndWritesTheFileByteForByte) {
  using namespace std::string_literals;
  // Row 0 is the bottom row: bubbles rest on it from column 0 on.
  const std::string board = "\x01\x00\x01\x00\x05\x00"s + std::string(506, '\0');
  const std::string undoBoard =
      "\x02\x00\x02\x00\x05\x00"s + std::string(26, '\0') + "\x03\x00"s + std::string(478, '\0');
  const std::string bytes =
      "KIRRIKGM"
      "\x01\x00"           // version 1
      "\x01"               // the unranked mode
      "\x01"               // a board in play
      "\x58\x08\x00\x00"s  // 2136 bytes of sections
      + "GAME\x15\x04\x00\x00"s + board + undoBoard +
      "\xFE\xFF\xFF\xFF"  // score -2
      "\x2C\x01\x00\x00"  // undoScore 300
      "\x04\x00"          // boardsCleared
      "\x05\x00"          // boardMoves
      "\x06\x00"          // blastBombs
      "\x07\x00"          // blastOthers
      "\x02\x00"          // recordPos
      "\x03\x00"          // musicTrack
      "\x01"s             // newRecord
      +
      "ACCT\x15\x00\x00\x00"
      "\x9C\xFF\xFF\xFF"                  // boardStartScore -100
      "\x02\x00\x00\x00\x01\x00\x00\x00"  // the account's moves, 2^32 + 2
      "\xFD\xFF\xFF\xFF\xFF\xFF\xFF\xFF"  // its end, -3
      "\x01"                              // cleared
      "HIST\x16\x04\x00\x00"
      "\x01\x00"                                         // one move
      "\x01\x00"s                                        // standing after it
      + undoBoard + "\x2C\x01\x00\x00\x04\x00\x04\x00"s  // as dealt: 300, 4, 4
      + board + "\xFE\xFF\xFF\xFF\x05\x00\x04\x00"s      // after the move: -2, 5, 4
      +
      "\x01\x00"            // the move's cell, 1
      "\x87\x75\x23\xB9"s;  // CRC-32

  KeptGame game;
  GameState& s = game.state;
  ChuShiHuaGame(s, true);
  s.gameRunning = true;
  s.board[0] = {1, 1, cellBomb};
  s.undoBoard[0] = {2, 2, cellBomb};
  s.undoBoard[1][0] = 3;
  s.score = -2;
  s.undoScore = 300;
  s.boardsCleared = 4;
  s.boardMoves = 5;
  s.blastBombs = 6;
  s.blastOthers = 7;
  s.recordPos = 2;
  s.musicTrack = 3;
  s.newRecord = true;
  s.boardStartScore = -100;
  s.account = {(int64_t{1} << 32) + 2, -3, true};
  game.history = MoveHistory({{s.undoBoard, 300, 4, 4}, {s.board, -2, 5, 4}}, {1}, 1);

  EXPECT_EQ(encodeGame(game), bytes);
  const GameFileRead read = decodeGame(bytes, true);
  ASSERT_TRUE(read.game) << read.refusal;
  EXPECT_EQ(*read.game, game);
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
  noTrack[kGameBody + 2 * 2 * cellCount + 8 + 10] = 0;
  std::string hugeLength = ranked;
  hugeLength[15] = 0x7F;
  // Boards no running game holds, under a correct checksum: a bubble above
  // an empty cell, one right of an empty column, an undo board with a hole,
  // and a board in play with no move left.
  const auto withCell = [&ranked](size_t board, int row, int column, int16_t code) {
    std::string bytes = ranked;
    const size_t at = kGameBody + board * 2 * cellCount + 2 * (row * boardSide + column);
    bytes[at] = static_cast<char>(code);
    bytes[at + 1] = 0;
    return resealed(bytes);
  };
  std::string noMove = ranked;
  for (int k = 0; k < cellCount; ++k) {
    noMove[kGameBody + 2 * k] = static_cast<char>(k == 0 ? 1 : 0);
    noMove[kGameBody + 2 * k + 1] = 0;
  }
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
      {"a floating bubble", withCell(0, 0, 3, cellEmpty), "above an empty cell"},
      {"a bubble beyond an empty column", withCell(0, 0, 15, 2), "right of an empty column"},
      {"an undo board with a hole", withCell(1, 5, 0, cellEmpty), "above an empty cell"},
      {"a board in play with no move", resealed(noMove), "no move left"},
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
  const KeptGame game = sampleGame(true, KeptStage::kPlaying);
  const std::string plain = encodeGame(game);
  const std::string sections = plain.substr(16, plain.size() - 20);
  const std::string extra = section("NOTE", "abc");
  const GameFileRead read = decodeGame(fileWith(true, extra + sections + extra), true);
  ASSERT_TRUE(read.game) << read.refusal;
  EXPECT_EQ(*read.game, game);

  const std::string gameOnly = gameSectionOf(plain);
  EXPECT_NE(decodeGame(fileWith(true, gameOnly + gameOnly), true).refusal.find("two games"),
            std::string::npos);
  EXPECT_NE(decodeGame(fileWith(true, extra), true).refusal.find("no game"), std::string::npos);
  EXPECT_NE(decodeGame(fileWith(true, extra.substr(0, 9)), true).refusal.find("cut short"),
            std::string::npos);
}

// A file written before the board's account and the unranked history were
// kept still gives its game: the board's points count from the file's score,
// and undo starts afresh. A ranked game has no history to give.
TEST(GameFileTest, AFileWithTheGameAloneGivesItsGameWithoutAccountOrHistory) {
  for (const bool unranked : {false, true}) {
    const std::string plain = encodeGame(sampleGame(unranked, KeptStage::kPlaying));
    const GameFileRead read = decodeGame(fileWith(unranked, gameSectionOf(plain)), unranked);
    ASSERT_TRUE(read.game) << read.refusal;
    EXPECT_EQ(read.game->state.boardStartScore, read.game->state.score);
    EXPECT_EQ(read.game->state.account, BoardAccount{});
    EXPECT_TRUE(read.game->history.moves().empty());
  }
  KeptGame ranked = sampleGame(false, KeptStage::kPlaying);
  ranked.history = sampleGame(true, KeptStage::kPlaying).history;
  const GameFileRead read = decodeGame(encodeGame(ranked), false);
  ASSERT_TRUE(read.game) << read.refusal;
  EXPECT_TRUE(read.game->history.moves().empty());
}

TEST(GameFileTest, AnAccountOrHistoryNoGameHoldsIsRefusedWithItsReason) {
  const std::string plain = encodeGame(sampleGame(true, KeptStage::kPlaying));
  const std::string game = gameSectionOf(plain);
  // A history of m moves standing at `at`, with every board empty.
  const auto history = [](uint16_t m, uint16_t at, int16_t cell, size_t trim = 0) {
    std::string body;
    for (const uint16_t v : {m, at}) body += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    body += std::string((m + 1) * (2 * cellCount + 8), '\0');
    for (int i = 0; i < m; ++i) body += {static_cast<char>(cell & 0xFF), static_cast<char>(cell >> 8)};
    return section("HIST", body.substr(0, body.size() - trim));
  };
  const struct {
    const char* what;
    std::string sections;
    const char* reason;
  } cases[] = {
      {"an account cut short", game + section("ACCT", std::string(20, '\0')), "account section"},
      {"a cleared flag of 2", game + section("ACCT", std::string(20, '\0') + '\2'), "cleared flag"},
      {"two accounts", game + section("ACCT", std::string(21, '\0')) + section("ACCT", std::string(21, '\0')),
       "two accounts"},
      {"a history past its end", game + history(2, 3, 0), "stands past"},
      {"a move off the board", game + history(2, 1, 256), "off the board"},
      {"a negative move", game + history(1, 1, -1), "off the board"},
      {"more moves than cells", game + history(257, 0, 0), "more moves"},
      {"a history cut short", game + history(2, 1, 0, 1), "wrong length"},
      {"two histories", game + history(1, 0, 0) + history(1, 0, 0), "two histories"},
  };
  for (const auto& c : cases) {
    const GameFileRead read = decodeGame(fileWith(true, c.sections), true);
    EXPECT_FALSE(read.game) << c.what;
    EXPECT_NE(read.refusal.find(c.reason), std::string::npos) << c.what << ": " << read.refusal;
  }
}

}  // namespace
}  // namespace kirrik
