/*
 * Builds a scratch program folder for the title tests and serves the synthetic title scene's
 * surfaces as pictures from memory. AppFolder copies the language file and the title pictures from
 * KIRRIK_DATA_DIR and writes the settings text as "kirrik.ini". ScenePictures turns each scene
 * surface into a SourcePicture keyed by lower-case file name. Its load drops the directory, counts
 * the request in `asked` and reports a failure for a name it does not hold.
 */
#include "tests/title/title_fixture.h"

#include <cstdlib>
#include <fstream>

namespace kirrik::testing {
namespace {

SourcePicture sourceOf(const CGDISurface& s) {
  SourcePicture p{s.Width(), s.Height(), {}};
  const auto* bytes = reinterpret_cast<const Pixel16*>(s.ptr());
  // Each row is copied whole at pitch()/2 values, so any padding past Width() comes along: a pitch
  // of 1280 gives 640 values a row, times Height() rows.
  p.pixels.assign(bytes, bytes + std::size_t(s.pitch() / 2) * s.Height());
  return p;
}

}  // namespace

std::string titleSettings() {
  // Lines end in CRLF; the three buttons stand 56 pixels apart (300, 356, 412) at x 240.
  return "[MainSetting]\r\nPictureDir=\\title\\\r\nButtonMinAlpha=10\r\nMaxButton=2\r\n"
         "[TitleButton]\r\nMaxButton=2\r\n"
         "Button0=0\r\nButton0_X=240\r\nButton0_Y=300\r\n"
         "Button1=1\r\nButton1_X=240\r\nButton1_Y=356\r\n"
         "Button2=2\r\nButton2_X=240\r\nButton2_Y=412\r\n";
}

AppFolder::AppFolder(const std::string& settings) {
  namespace fs = std::filesystem;
  const fs::path data = KIRRIK_DATA_DIR;
  // The sound folder is made first because copy_file does not create missing parent folders.
  fs::create_directories(path() / "sound");
  // With default options copy_file throws if the target exists, so this relies on a fresh scratch
  // folder.
  fs::copy_file(data / "sound" / "mylng.cfg", path() / "sound" / "mylng.cfg");
  fs::copy(data / "title", path() / "title");
  write("kirrik.ini", settings);
  // Sound goes to SDL's silent driver, whatever the environment says (the
  // lock lies beside the record, in this folder).
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void AppFolder::write(const std::string& relative, const std::string& text) const {
  // Binary mode keeps the CRLF line ends exactly as given.
  std::ofstream(path() / relative, std::ios::binary) << text;
}

// A file that is not there is no error: std::filesystem::remove then just returns false.
void AppFolder::remove(const std::string& relative) const { std::filesystem::remove(path() / relative); }

ScenePictures::ScenePictures(const TitleScene& scene) {
  pictures_["bk.gif"] = sourceOf(scene.bk);
  pictures_["top.gif"] = sourceOf(scene.top);
  pictures_["topm.gif"] = sourceOf(scene.topM);
  pictures_["dunni.gif"] = sourceOf(scene.dunni);
  pictures_["dunnim.gif"] = sourceOf(scene.dunniM);
  pictures_["name.gif"] = sourceOf(scene.name);
  pictures_["namem.gif"] = sourceOf(scene.nameM);
  pictures_["bbrode.gif"] = sourceOf(scene.bbrode);
  pictures_["ver.gif"] = sourceOf(scene.ver);
  for (int i = 0; i < 3; ++i) {
    pictures_["but" + std::to_string(i) + ".gif"] = sourceOf(scene.button[std::size_t(i)]);
    pictures_["butm" + std::to_string(i) + ".gif"] = sourceOf(scene.buttonM[std::size_t(i)]);
  }
}

PictureResult ScenePictures::load(const std::string& file) {
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is the
  // name; backslashes are not split.
  const std::string name = file.substr(file.find_last_of('/') + 1);
  // Counted before the lookup, so requests for unknown pictures are recorded too.
  ++asked[name];
  const auto found = pictures_.find(name);
  // The error names the path as asked, not the stripped name.
  if (found == pictures_.end()) return {{}, "cannot open " + file, false};
  return {found->second, "", true};
}

}  // namespace kirrik::testing
