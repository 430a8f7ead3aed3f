/*
 * Reads the window by comparing screenshot pixels with the program's own decoded pictures, each
 * colour channel within a small tolerance. loadAsShown gives every picture at the logical size
 * whatever the scale, averaging the @2x twins the way a scaled window is shot. BoardReader loads
 * the background, the cursor ring and 25 cell pictures; read first looks for the ring, then tries
 * each cell against the background and then against the known pictures, leaving out pixels the
 * ring covers and pixels the picture does not cover wholly.
 */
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

// Only the low three bytes (the red, green and blue of 0xRRGGBB) are compared, alpha never; e.g.
// 0x102030 and 0x1C2030 differ by 12 in red and count as near, 0x1D2030 does not.
bool near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kTolerance) return false;
  }
  return true;
}

// The share of the pixels of `area` in `shot` that match the part of
// `picture` at (pictureX, pictureY), leaving out the screen pixels that
// `hidden(x, y)` names.
template <typename Hidden>
double matchShare(const Shot& shot, Rect area, const Picture& picture, int pictureX, int pictureY,
                  Hidden hidden) {
  int same = 0, compared = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      if (hidden(area.x + x, area.y + y)) continue;
      ++compared;
      same += near(shot.at(area.x + x, area.y + y), picture.at(pictureX + x, pictureY + y));
    }
  }
  // With every pixel hidden the share is 0, so a cell never reads as a picture on no evidence.
  return compared == 0 ? 0.0 : double(same) / compared;
}

}  // namespace

double likeness(const Shot& shot, Rect area, const Picture& picture, int pictureX, int pictureY) {
  // Nothing is hidden: every pixel of `area` counts.
  return matchShare(shot, area, picture, pictureX, pictureY, [](int, int) { return false; });
}

double shareOf(const Shot& shot, Rect area, std::uint32_t colour) {
  int same = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) same += near(shot.at(area.x + x, area.y + y), colour);
  }
  // An empty area gives 0 instead of dividing by zero.
  return area.width * area.height == 0 ? 0.0 : double(same) / (area.width * area.height);
}

PictureRef loadOrThrow(const std::filesystem::path& file) {
  PictureLoad load = loadPicture(file);
  if (!load) throw std::runtime_error(load.error);
  return load.picture;
}

PictureRef loadAsShown(const std::filesystem::path& file, int scale) {
  if (scale == 1) return loadOrThrow(file);
  // Only scales 1 and 2 have pictures.
  if (scale != 2) throw std::runtime_error("no pictures drawn at scale " + std::to_string(scale));
  std::filesystem::path twin = file;
  twin.replace_filename(file.stem().string() + "@2x" + file.extension().string());
  const PictureRef drawn = loadOrThrow(twin);
  // Integer halving drops an odd last row or column of the twin.
  const int width = drawn->width() / 2, height = drawn->height() / 2;
  std::vector<std::uint32_t> pixels;
  pixels.reserve(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t block[] = {drawn->at(2 * x, 2 * y), drawn->at(2 * x + 1, 2 * y),
                                     drawn->at(2 * x, 2 * y + 1), drawn->at(2 * x + 1, 2 * y + 1)};
      int alpha = 0;
      for (const std::uint32_t p : block) alpha += p >> 24;
      // Alpha is averaged with rounding: four 255s give (1020 + 2) / 4 = 255, two 255s and two 0s
      // give (510 + 2) / 4 = 128.
      std::uint32_t average = std::uint32_t((alpha + 2) / 4) << 24;
      for (const int shift : {0, 8, 16}) {
        // Wholly opaque blocks average as GameSession::shoot averages the
        // screen's; the others only need to stay see-through.
        int sum = 0;
        // Each channel is weighted by its pixel's alpha, so a transparent pixel adds 0; in an
        // opaque block the factor is 255 / 255 and the plain average remains.
        for (const std::uint32_t p : block) sum += int((p >> shift) & 0xFF) * int(p >> 24) / 255;
        average |= std::uint32_t((sum + 2) / 4) << shift;
      }
      pixels.push_back(average);
    }
  }
  return std::make_shared<const Picture>(width, height, std::move(pixels));
}

BoardReader::BoardReader(const std::filesystem::path& spritesFolder,
                         const std::filesystem::path& background, int scale)
    : background_(loadAsShown(background, scale)),
      ring_(loadAsShown(spritesFolder / "cursor_ring.gif", scale)) {
  // A cell lit by the move under the pointer reads as its normal picture,
  // and the lit cell under the pointer as its hover picture.
  const struct {
    const char* prefix;
    CellPicture kind;
    bool lit;
  } kinds[] = {{"image1_", CellPicture::kNormal, false},
               {"image3_", CellPicture::kHover, false},
               {"image14_", CellPicture::kShine, false},
               {"lit_", CellPicture::kNormal, true},
               {"lit_hover_", CellPicture::kHover, true}};
  // Codes 1 to 5, each with the five kinds below, give 25 known pictures, grouped by code in the
  // order of `kinds`.
  for (int16_t code = 1; code <= 5; ++code) {
    for (const auto& [prefix, kind, lit] : kinds) {
      const auto file = spritesFolder / (prefix + std::to_string(code) + ".gif");
      cells_.push_back({code, kind, lit, loadAsShown(file, scale)});
    }
  }
}

std::optional<Board> BoardReader::read(const Shot& window, std::string* why,
                                       CellPictures* pictures, CellLights* lights) const {
  // The ring is found before any cell is read because it overlaps cells, and cellLikeness must
  // leave its pixels out.
  const std::optional<int> ring = ringAround(window);
  Board board{};
  for (int index = 0; index < cellCount; ++index) {
    const Rect place = cellPlace(index);
    // Cells are checked in index order; the first that runs past the shot ends reading.
    if (place.x + place.width > window.width || place.y + place.height > window.height) {
      if (why != nullptr) *why = "the shot is smaller than the game window";
      return std::nullopt;
    }
    int16_t code = -1;
    CellPicture kind = CellPicture::kNormal;
    bool lit = false;
    // The background covers the whole window, so it is compared at the cell's own place; cell
    // pictures are cell-sized and compared from their corner (0, 0).
    if (cellLikeness(window, index, *background_, place.x, place.y, ring) >= kCellLikeness) {
      code = 0;
    }
    for (const Known& known : cells_) {
      // The first picture that matches wins, in the order of cells_; a cell already read as empty
      // is not tried against them.
      if (code < 0 && cellLikeness(window, index, *known.picture, 0, 0, ring) >= kCellLikeness) {
        code = known.code;
        kind = known.kind;
        lit = known.lit;
      }
    }
    // Filled in up to and including the failing cell even when the read fails.
    if (pictures != nullptr) (*pictures)[index] = kind;
    if (lights != nullptr) (*lights)[index] = lit;
    if (code < 0) {
      if (why != nullptr) {
        *why = "cell " + std::to_string(index) + " (row " + std::to_string(index / 16) +
               ", column " + std::to_string(index % 16) + ") shows no known picture";
      }
      return std::nullopt;
    }
    codeAt(board, index) = code;
  }
  return board;
}

std::optional<int> BoardReader::ringAround(const Shot& window) const {
  // How far the ring reaches past a cell on each side; e.g. a 31-pixel ring around a 25-pixel cell
  // gives 3.
  const int margin = (ring_->width() - cellPlace(0).width) / 2;
  for (int index = 0; index < cellCount; ++index) {
    const Rect place = cellPlace(index);
    const int left = place.x - margin, top = place.y - margin;
    if (left < 0 || top < 0 || left + ring_->width() > window.width ||
        top + ring_->height() > window.height) {
      continue;
    }
    bool matches = true;
    // Only columns 1 and width - 2, the ring's left and right sides, are compared, and only the
    // ring's wholly opaque pixels there.
    for (const int x : {1, ring_->width() - 2}) {
      for (int y = 0; y < ring_->height() && matches; ++y) {
        const std::uint32_t pixel = ring_->at(x, y);
        matches = (pixel >> 24) != 0xFF || near(window.at(left + x, top + y), pixel);
      }
    }
    // The first cell, in index order, whose ring sides match.
    if (matches) return index;
  }
  return std::nullopt;
}

double BoardReader::cellLikeness(const Shot& window, int index, const Picture& picture,
                                 int pictureX, int pictureY, std::optional<int> ring) const {
  Rect under{};  // the ring's place; empty without one
  if (ring) {
    const Rect around = cellPlace(*ring);
    const int margin = (ring_->width() - around.width) / 2;
    under = {around.x - margin, around.y - margin, ring_->width(), ring_->height()};
  }
  const Rect place = cellPlace(index);
  return matchShare(window, place, picture, pictureX, pictureY, [&](int x, int y) {
    // Screen coordinates are turned into the picture's: pixels the picture does not cover wholly
    // are left out.
    if ((picture.at(pictureX + x - place.x, pictureY + y - place.y) >> 24) != 0xFF) return true;
    // Then pixels inside the ring's rectangle where the ring has any opacity are left out; without
    // a ring the rectangle is empty and hides nothing.
    x -= under.x;
    y -= under.y;
    return x >= 0 && y >= 0 && x < under.width && y < under.height && (ring_->at(x, y) >> 24) != 0;
  });
}

std::string boardText(const Board& board) {
  std::string text;
  // Rows run from boardMax down to 0, so the top row is written first, each cell as '.' when empty
  // or its code as a digit.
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
