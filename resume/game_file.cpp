/*
 * Turns a KeptGame into the file's bytes and back. encodeGame builds each section with the put
 * helpers, frames them with the header and appends the checksum of everything before it.
 * decodeGame checks that frame first (magic, length, checksum, then version, mode and stage). It
 * then walks the sections with a Cursor, hands each known tag to its reader and finally checks the
 * boards against the rules. Each reader fills its part of the state or returns a sentence saying
 * why it cannot, which refuse wraps into a GameFileRead with no game.
 */
#include "resume/game_file.h"

#include <array>
#include <utility>
#include <vector>

#include "rules/board.h"

namespace kirrik {
namespace {

constexpr std::string_view kMagic = "KIRRIKGM";
constexpr std::string_view kGameTag = "GAME";
constexpr std::string_view kAccountTag = "ACCT";
constexpr std::string_view kHistoryTag = "HIST";
constexpr size_t kSectionHeadBytes = 8;  // tag and length
constexpr size_t kChecksumBytes = 4;
// The GAME section: two boards, two int32, six int16 and one byte.
constexpr size_t kGameSectionBytes = 2 * cellCount * 2 + 2 * 4 + 6 * 2 + 1;
// The ACCT section: one int32, two int64 and one byte.
constexpr size_t kAccountSectionBytes = 4 + 2 * 8 + 1;
// In the HIST section: a position (a board, one int32 and two int16), and
// the most moves one board can take (every move removes a cell at least).
constexpr size_t kPositionBytes = cellCount * 2 + 4 + 2 * 2;
// With the header's 256 cells this allows 256 moves and 257 positions of 512 + 4 + 4 = 520 bytes
// each.
constexpr size_t kMaxHistoryMoves = cellCount;

// Writes the lowest byte first; the value goes through its unsigned type so the shifts are defined
// for negatives too: an int16 of -2 becomes 0xFFFE, written FE FF.
template <typename T>
void put(std::string& out, T value) {
  const auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Takes fixed-size little-endian values from the front of `bytes`; the
// caller has checked that they are there.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  // Each byte goes through uint8_t before widening, so a char above 127 adds no sign bits; the
  // cast back to T restores the sign, so FE FF reads as -2.
  template <typename T>
  T take() {
    std::make_unsigned_t<T> bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
      bits |= static_cast<std::make_unsigned_t<T>>(static_cast<uint8_t>(bytes_[pos_ + i]))
              << (8 * i);
    }
    pos_ += sizeof(T);
    return static_cast<T>(bits);
  }

  // Gives a tag or a body; like take<T> it relies on the caller having checked left().
  std::string_view take(size_t count) {
    const std::string_view part = bytes_.substr(pos_, count);
    pos_ += count;
    return part;
  }

  size_t left() const { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Built once, on the first call, and shared by every checksum after it.
const std::array<uint32_t, 256>& crcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void putBoard(std::string& out, const Board& board) {
  for (const BoardRow& row : board) {
    for (const int16_t code : row) put(out, code);
  }
}

// A board between moves holds only the codes 0 (empty) to 5 (bomb).
bool takeBoard(Cursor& in, Board& board) {
  bool settledCodes = true;
  for (BoardRow& row : board) {
    for (int16_t& code : row) {
      code = in.take<int16_t>();
      // The take comes before the && so every cell is read even after a bad code, keeping the
      // cursor on the next field.
      settledCodes = settledCodes && code >= cellEmpty && code <= cellBomb;
    }
  }
  return settledCodes;
}

std::string gameSection(const GameState& state) {
  std::string out;
  out.reserve(kGameSectionBytes);
  putBoard(out, state.board);
  putBoard(out, state.undoBoard);
  put(out, state.score);
  put(out, state.undoScore);
  put(out, state.boardsCleared);
  put(out, state.boardMoves);
  put(out, state.blastBombs);
  put(out, state.blastOthers);
  put(out, state.recordPos);
  put(out, state.musicTrack);
  put(out, static_cast<uint8_t>(state.newRecord ? 1 : 0));
  return out;
}

// Fills the state from a GAME section; the reason it cannot, else empty.
std::string readGameSection(std::string_view bytes, GameState& state) {
  // The exact length is checked first; that is what lets every take below go without a bounds
  // check of its own.
  if (bytes.size() != kGameSectionBytes) return "its game section has the wrong length";
  Cursor in(bytes);
  if (!takeBoard(in, state.board) || !takeBoard(in, state.undoBoard)) {
    return "a board holds a code other than 0 to 5";
  }
  state.score = in.take<int32_t>();
  state.undoScore = in.take<int32_t>();
  state.boardsCleared = in.take<int16_t>();
  state.boardMoves = in.take<int16_t>();
  state.blastBombs = in.take<int16_t>();
  state.blastOthers = in.take<int16_t>();
  state.recordPos = in.take<int16_t>();
  state.musicTrack = in.take<int16_t>();
  const auto newRecord = in.take<uint8_t>();
  // A refusal from here on leaves `state` partly filled, but decodeGame then drops the whole game.
  if (state.boardsCleared < 0 || state.boardMoves < 0 || state.blastBombs < 0 ||
      state.blastOthers < 0) {
    return "a count is negative";
  }
  if (state.recordPos < 0 || state.recordPos >= 8) return "its ranking place is out of range";
  if (state.musicTrack < 1 || state.musicTrack > 3) return "its music track is not 1 to 3";
  if (newRecord > 1) return "its record flag is neither 0 nor 1";
  state.newRecord = newRecord == 1;
  return {};
}

std::string accountSection(const GameState& state) {
  std::string out;
  out.reserve(kAccountSectionBytes);
  put(out, state.boardStartScore);
  put(out, state.account.moves);
  put(out, state.account.end);
  put(out, static_cast<uint8_t>(state.account.cleared ? 1 : 0));
  return out;
}

std::string readAccountSection(std::string_view bytes, GameState& state) {
  // The same length-first rule as the GAME section: exactly 4 + 8 + 8 + 1 = 21 bytes.
  if (bytes.size() != kAccountSectionBytes) return "its account section has the wrong length";
  Cursor in(bytes);
  state.boardStartScore = in.take<int32_t>();
  state.account.moves = in.take<int64_t>();
  state.account.end = in.take<int64_t>();
  const auto cleared = in.take<uint8_t>();
  if (cleared > 1) return "its account's cleared flag is neither 0 nor 1";
  state.account.cleared = cleared == 1;
  return {};
}

std::string historySection(const MoveHistory& history) {
  std::string out;
  // Four bytes for the two counts, then every position and two bytes per move: one move takes 4 +
  // 2 × 520 + 2 = 1046 bytes.
  out.reserve(4 + history.positions().size() * kPositionBytes + history.moves().size() * 2);
  put(out, static_cast<uint16_t>(history.moves().size()));
  put(out, static_cast<uint16_t>(history.at()));
  for (const Position& position : history.positions()) {
    putBoard(out, position.board);
    put(out, position.score);
    put(out, position.boardMoves);
    put(out, position.boardsCleared);
  }
  for (const int cell : history.moves()) put(out, static_cast<int16_t>(cell));
  return out;
}

std::string readHistorySection(std::string_view bytes, MoveHistory& history) {
  if (bytes.size() < 4) return "its history section is cut short";
  Cursor in(bytes);
  const size_t moveCount = in.take<uint16_t>();
  const size_t at = in.take<uint16_t>();
  // m is bounded before the length sum, so (m + 1) × kPositionBytes stays small; at may equal m,
  // standing after the last move.
  if (moveCount > kMaxHistoryMoves) return "its history holds more moves than a board can take";
  if (at > moveCount) return "its history stands past its last move";
  // Positions and moves must fill the rest exactly: m = 2 needs 3 × 520 + 2 × 2 = 1564 bytes after
  // the counts.
  if (in.left() != (moveCount + 1) * kPositionBytes + moveCount * 2) {
    return "its history section has the wrong length";
  }
  std::vector<Position> positions(moveCount + 1);
  for (Position& position : positions) {
    if (!takeBoard(in, position.board)) return "a board holds a code other than 0 to 5";
    position.score = in.take<int32_t>();
    position.boardMoves = in.take<int16_t>();
    position.boardsCleared = in.take<int16_t>();
    if (position.boardMoves < 0 || position.boardsCleared < 0) return "a count is negative";
  }
  std::vector<int> moves(moveCount);
  for (int& cell : moves) {
    cell = in.take<int16_t>();
    if (cell < 0 || cell >= cellCount) return "a move's cell is off the board";
  }
  // The history is replaced only after every check, so a refused section leaves the caller's
  // history as it was.
  history = MoveHistory(std::move(positions), std::move(moves), at);
  return {};
}

void putSection(std::string& out, std::string_view tag, std::string_view body) {
  out += tag;
  // The four-letter tag and this four-byte length are the eight bytes kSectionHeadBytes counts.
  put(out, static_cast<uint32_t>(body.size()));
  out += body;
}

GameFileRead refuse(std::string reason) { return GameFileRead{std::nullopt, std::move(reason)}; }

}  // namespace

// Table-driven: each byte is mixed into the low byte of the running value to pick a table entry,
// which is combined with the value shifted right by eight; the value starts inverted and is
// inverted again at the end.
uint32_t gameFileChecksum(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const char byte : bytes) c = crcTable()[(c ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string encodeGame(const KeptGame& game) {
  std::string sections;
  putSection(sections, kGameTag, gameSection(game.state));
  putSection(sections, kAccountTag, accountSection(game.state));
  // HIST is written only when modeFlag is set, which also writes mode byte 1, the mode decodeGame
  // reads HIST for, and only once a move is recorded.
  if (game.state.modeFlag && !game.history.moves().empty()) {
    putSection(sections, kHistoryTag, historySection(game.history));
  }
  std::string out;
  out.reserve(kGameFileHeaderBytes + sections.size() + kChecksumBytes);
  out += kMagic;
  // 8 magic bytes, 2 of version, 1 of mode, 1 of stage and 4 of length make the 16 of
  // kGameFileHeaderBytes.
  put(out, kGameFileVersion);
  put(out, static_cast<uint8_t>(game.state.modeFlag ? 1 : 0));
  put(out, static_cast<uint8_t>(game.stage));
  put(out, static_cast<uint32_t>(sections.size()));
  out += sections;
  // The checksum covers the header as well as the sections.
  put(out, gameFileChecksum(out));
  return out;
}

GameFileRead decodeGame(std::string_view bytes, bool unranked) {
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
    return refuse("it is not a kept game");
  }
  // Header plus checksum is the least a file can be, even with no sections.
  if (bytes.size() < kGameFileHeaderBytes + kChecksumBytes) return refuse("it is cut short");
  Cursor head(bytes.substr(kMagic.size()));
  const auto version = head.take<uint16_t>();
  const auto mode = head.take<uint8_t>();
  const auto stage = head.take<uint8_t>();
  const auto length = head.take<uint32_t>();
  // Bounding the length before adding it keeps `whole` from overflowing and turns away an absurd
  // length before anything else is read.
  if (length > kMaxSectionBytes) return refuse("it is longer than any kept game");
  const size_t whole = kGameFileHeaderBytes + length + kChecksumBytes;
  if (bytes.size() < whole) return refuse("it is cut short");
  if (bytes.size() > whole) return refuse("it has bytes after its end");
  const std::string_view covered = bytes.substr(0, whole - kChecksumBytes);
  if (Cursor(bytes.substr(covered.size())).take<uint32_t>() != gameFileChecksum(covered)) {
    return refuse("its checksum does not match");
  }
  // Checked only now, so that a damaged byte reads as damage.
  if (version != kGameFileVersion) {
    return refuse("it is of version " + std::to_string(version) + ", and this program reads " +
                  std::to_string(kGameFileVersion));
  }
  if (mode > 1) return refuse("its mode is unknown");
  // The mode byte must match the mode asked for: a ranked file read for the unranked mode is
  // refused, not converted.
  if ((mode == 1) != unranked) return refuse("it holds a game of the other mode");
  if (stage != static_cast<uint8_t>(KeptStage::kPlaying) &&
      stage != static_cast<uint8_t>(KeptStage::kBoardCleared)) {
    return refuse("its stage is unknown");
  }

  KeptGame game;
  game.stage = static_cast<KeptStage>(stage);
  // The state starts from ChuShiHuaGame for the mode, so fields no section sets, such as the
  // account without ACCT, keep what it left; gameRunning is then set, as only running games are
  // kept.
  ChuShiHuaGame(game.state, unranked);
  game.state.gameRunning = true;
  bool haveGame = false;
  bool haveAccount = false;
  bool haveHistory = false;
  Cursor sections(covered.substr(kGameFileHeaderBytes));
  // Sections may come in any order; an unknown tag, or HIST in the ranked mode, is still stepped
  // over by its length.
  while (sections.left() > 0) {
    if (sections.left() < kSectionHeadBytes) return refuse("a section is cut short");
    const std::string_view tag = sections.take(4);
    const auto size = sections.take<uint32_t>();
    if (size > sections.left()) return refuse("a section is cut short");
    const std::string_view body = sections.take(size);
    std::string why;
    if (tag == kGameTag) {
      if (haveGame) return refuse("it holds two games");
      why = readGameSection(body, game.state);
      haveGame = true;
    } else if (tag == kAccountTag) {
      if (haveAccount) return refuse("it holds two accounts");
      why = readAccountSection(body, game.state);
      haveAccount = true;
    } else if (tag == kHistoryTag && unranked) {
      if (haveHistory) return refuse("it holds two histories");
      why = readHistorySection(body, game.history);
      haveHistory = true;
    }
    if (!why.empty()) return refuse(why);
  }
  if (!haveGame) return refuse("it holds no game");
  // A correct checksum says only that the bytes are as written: the boards
  // must also be ones a running game holds. Moves leave every board settled,
  // and a board in play still has a move, or its game would have ended.
  bool settled = isSettled(game.state.board) && isSettled(game.state.undoBoard);
  for (const Position& position : game.history.positions()) {
    settled = settled && isSettled(position.board);
  }
  if (!settled) {
    return refuse("a board holds a bubble above an empty cell or right of an empty column");
  }
  // Only a board in play must still have a move; a cleared board waiting for the next deal is not
  // tested.
  if (game.stage == KeptStage::kPlaying && !areOK(game.state.board)) {
    return refuse("its board in play has no move left");
  }
  // A file from before the account was kept: the board's points are
  // counted from here on.
  if (!haveAccount) game.state.boardStartScore = game.state.score;
  return GameFileRead{game, {}};
}

}  // namespace kirrik
