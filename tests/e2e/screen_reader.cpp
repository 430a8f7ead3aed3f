#include "tests/e2e/screen_reader.h"

#include <cstdlib>
#include <stdexcept>

namespace kirrik::e2e {
namespace {

// Pictures reach the screen as they were decoded; the tolerance only absorbs
// a server that drops low bits.
constexpr int kTolerance = 12;
// A cell is read as the picture that at least this share of its pixels match.
constexpr double kCellLikeness = 0.97;

bool near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kTolerance) return false;
  }
  return true;
}

}  // namespace

double likeness(const Shot& shot, Rect area, const Picture& picture, int pictureX, int pictureY) {
  int same = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      same += near(shot.at(area.x + x, area.y + y), picture.at(pictureX + x, pictureY + y));
    }
  }
  return area.width * area.height == 0 ? 0.0 : double(same) / (area.width * area.height);
}

double shareOf(const Shot& shot, Rect area, std::uint32_t colour) {
  int same = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) same += near(shot.at(area.x + x, area.y + y), colour);
  }
  return area.width * area.height == 0 ? 0.0 : double(same) / (area.width * area.height);
}

PictureRef loadOrThrow(const std::filesystem::path& file) {
  PictureLoad load = loadPicture(file);
  if (!load) throw std::runtime_error(load.error);
  return load.picture;
}

BoardReader::BoardReader(const std::filesystem::path& spritesFolder,
                         const std::filesystem::path& background)
    : background_(loadOrThrow(background)) {
  // A cell lit by the move under the pointer reads as its normal picture.
  const std::pair<const char*, CellPicture> kinds[] = {{"image1_", CellPicture::kNormal},
                                                       {"image3_", CellPicture::kHover},
                                                       {"image14_", CellPicture::kShine},
                                                       {"lit_", CellPicture::kNormal}};
  for (int16_t code = 1; code <= 5; ++code) {
    for (const auto& [prefix, kind] : kinds) {
      const auto file = spritesFolder / (prefix + std::to_string(code) + ".gif");
      cells_.push_back({code, kind, loadOrThrow(file)});
    }
  }
}

std::optional<Board> BoardReader::read(const Shot& window, std::string* why,
                                       CellPictures* pictures) const {
  Board board{};
  for (int index = 0; index < kCellCount; ++index) {
    const Rect place = cellPlace(index);
    if (place.x + place.width > window.width || place.y + place.height > window.height) {
      if (why != nullptr) *why = "the shot is smaller than the game window";
      return std::nullopt;
    }
    int16_t code = -1;
    CellPicture kind = CellPicture::kNormal;
    if (likeness(window, place, *background_, place.x, place.y) >= kCellLikeness) code = 0;
    for (const Known& known : cells_) {
      if (code < 0 && likeness(window, place, *known.picture) >= kCellLikeness) {
        code = known.code;
        kind = known.kind;
      }
    }
    if (pictures != nullptr) (*pictures)[index] = kind;
    if (code < 0) {
      if (why != nullptr) {
        *why = "cell " + std::to_string(index) + " (row " + std::to_string(index / 16) +
               ", column " + std::to_string(index % 16) + ") shows no known picture";
      }
      return std::nullopt;
    }
    board[index / kBoardSide][index % kBoardSide] = code;
  }
  return board;
}

std::string boardText(const Board& board) {
  std::string text;
  for (int row = boardMax; row >= 0; --row) {
    for (int column = 0; column <= boardMax; ++column) {
      const int16_t code = board[row][column];
      text += code == cellEmpty ? '.' : static_cast<char>('0' + code);
    }
    text += '\n';
  }
  return text;
}

}  // namespace kirrik::e2e
