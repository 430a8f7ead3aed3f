#pragma once
// Reads what the game window shows from a screenshot of it, by the very
// pictures the program draws with: the board's cell pictures and the keyboard
// cursor's ring (window/sprites) and the window's background
// (data/media/main.jpg), which shows where a cell is empty.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"
#include "rules/board.h"
#include "rules/ports.h"
#include "tests/e2e/x_server.h"

namespace kirrik::e2e {

// The fraction of the pixels of `area` in `shot` that match the part of
// `picture` at (pictureX, pictureY) within a small tolerance on each channel.
double likeness(const Shot& shot, Rect area, const Picture& picture, int pictureX = 0,
                int pictureY = 0);

// The fraction of the pixels of `area` in `shot` near the colour 0xRRGGBB.
double shareOf(const Shot& shot, Rect area, std::uint32_t colour);

// Loads a picture or throws std::runtime_error naming the file.
PictureRef loadOrThrow(const std::filesystem::path& file);

// A picture as a window drawn at `scale` shows it, read back at the logical
// size as the average of each block: at 1 the file itself, at 2 its twin
// beside it ("<stem>@2x.<ext>") with each 2 x 2 block averaged (colours
// weighted by their opacity, so that a block that is not wholly opaque
// stays see-through). Throws std::runtime_error for other scales.
PictureRef loadAsShown(const std::filesystem::path& file, int scale);

class BoardReader {
 public:
  // At a `scale` of 2 the pictures are the twins the program draws there
  // (see loadAsShown).
  BoardReader(const std::filesystem::path& spritesFolder, const std::filesystem::path& background,
              int scale = 1);

  // Where cell `index` (Picture1(index)) lies in the window: row index / 16
  // from the bottom, column index % 16 from the left, 25 x 25 pixels.
  static Rect cellPlace(int index) {
    return {26 + 28 * (index % 16), 431 - 27 * (index / 16), 25, 25};
  }

  // The board a shot of the window's client area shows. A cell showing the
  // normal, hover, shine or lit picture of a code reads as that code; one that
  // shows the background reads as empty. Nothing when a cell matches none
  // (a panel over the board, a pop's frame), with that cell named in `why`.
  // `pictures`, when given, receives which picture each cell shows, and
  // `lights` whether each shows the light of the move under the pointer or
  // the cursor. The keyboard cursor's ring, where it shows, hides the edges
  // of its cell and of the cells above and below: only what the ring leaves
  // is compared.
  using CellPictures = std::array<CellPicture, cellCount>;
  using CellLights = std::array<bool, cellCount>;
  std::optional<Board> read(const Shot& window, std::string* why = nullptr,
                            CellPictures* pictures = nullptr, CellLights* lights = nullptr) const;

  // The cell the keyboard cursor's ring stands around, if one shows: its
  // left and right sides lie in the gaps between the cells, where nothing
  // else is drawn.
  std::optional<int> ringAround(const Shot& window) const;

 private:
  struct Known {
    int16_t code;
    CellPicture kind;
    bool lit;
    PictureRef picture;
  };
  // The share of the pixels of cell `index` that match `picture` at
  // (pictureX, pictureY), leaving out those under the ring around `ring`
  // and those the picture does not cover wholly.
  double cellLikeness(const Shot& window, int index, const Picture& picture, int pictureX,
                      int pictureY, std::optional<int> ring) const;

  PictureRef background_;
  PictureRef ring_;
  std::vector<Known> cells_;
};

// The board as kirrik-sim writes it: 16 lines, the top row first, '.' for an
// empty cell.
std::string boardText(const Board& board);

}  // namespace kirrik::e2e
