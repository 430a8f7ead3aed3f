/*
 * Reads the window's twelve pictures in the table's order, each from its path under the
 * application folder, and stops at the first one that fails, returning that error with no
 * pictures, so the caller gets either all twelve or none.
 */
#include "window/media.h"

#include <utility>

#include "platform/app_path.h"

namespace kirrik {

MediaLoad loadMediaPictures(const std::filesystem::path& appFolder) {
  MediaPictures pictures;
  // Each entry pairs a member pointer with its file, so one loop fills every field.
  const std::pair<PictureRef MediaPictures::*, const char*> files[] = {
      {&MediaPictures::main, "\\media\\main.jpg"},
      {&MediaPictures::exitScreen, "\\media\\areyousuretoquit.jpg"},
      {&MediaPictures::newGameScreen, "\\media\\newgame.jpg"},
      {&MediaPictures::ranking, "\\media\\ranking.jpg"},
      {&MediaPictures::ready, "\\media\\ready.jpg"},
      {&MediaPictures::youWin, "\\media\\youwin.jpg"},
      {&MediaPictures::gameOver, "\\media\\gameover.jpg"},
      {&MediaPictures::congratulation, "\\media\\congratulation.jpg"},
      {&MediaPictures::musicOn, "\\media\\music00.gif"},
      {&MediaPictures::musicOff, "\\media\\music01.gif"},
      {&MediaPictures::soundOn, "\\media\\music10.gif"},
      {&MediaPictures::soundOff, "\\media\\music11.gif"},
  };
  for (const auto& [member, name] : files) {
    PictureLoad load = loadPicture(mapAppPath(appFolder, name));
    if (!load) return {std::nullopt, load.error};
    pictures.*member = std::move(load.picture);
  }
  return {std::move(pictures), {}};
}

}  // namespace kirrik
