#pragma once
// The pictures of the game window read from the "\media\" folder: the
// window's background, the four panels, the pictures the end of a board
// reveals and the switch pictures. All are read when the window loads, so
// that a missing file stops the program at once rather than in the middle
// of a game.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/picture.h"

namespace kirrik {

struct MediaPictures {
  PictureRef main;            // the window's background
  PictureRef exitScreen;      // areyousuretoquit.jpg
  PictureRef newGameScreen;   // newgame.jpg
  PictureRef ranking;         // ranking.jpg
  PictureRef ready;           // the cover panel before a game and after a name
  PictureRef youWin;          // a cleared board
  PictureRef gameOver;        // the end of a game
  PictureRef congratulation;  // the end of a game with a new record
  PictureRef musicOn;         // music00.gif
  PictureRef musicOff;        // music01.gif
  PictureRef soundOn;         // music10.gif
  PictureRef soundOff;        // music11.gif
};

// Reads every picture from under `appFolder`; on failure the message names
// the first file that could not be read.
struct MediaLoad {
  std::optional<MediaPictures> pictures;
  std::string error;
};
MediaLoad loadMediaPictures(const std::filesystem::path& appFolder);

}  // namespace kirrik
