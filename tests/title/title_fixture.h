#pragma once
// A program folder for start-up and title tests: the language file, the
// title pictures and a settings file, in a scratch folder of its own.
#include <filesystem>
#include <map>
#include <string>

#include "app/program_values.h"
#include "engine/picture_source.h"
#include "platform/clock.h"
#include "tests/engine/title_scene.h"
#include "tests/support/scratch_folder.h"

namespace kirrik::testing {

// The settings file of the tests: three buttons of pictures 0 to 2, placed
// where the synthetic title scene draws them, at ButtonMinAlpha 10.
std::string titleSettings();

class AppFolder {
 public:
  // The language file and the real title pictures are copied in, and
  // `settings` becomes "kirrik.ini".
  explicit AppFolder(const std::string& settings = titleSettings());
  const std::filesystem::path& path() const { return scratch_.path(); }
  void write(const std::string& relative, const std::string& text) const;
  void remove(const std::string& relative) const;

 private:
  ScratchFolder scratch_{"kirrik-title"};
};

// Pictures served from memory by file name (the part after the last slash),
// from the synthetic title scene; every file it is asked for is recorded.
class ScenePictures final : public PictureSource {
 public:
  explicit ScenePictures(const TitleScene& scene);
  PictureResult load(const std::string& file) override;
  std::map<std::string, int> asked;  // file name -> times loaded

 private:
  std::map<std::string, SourcePicture> pictures_;
};

}  // namespace kirrik::testing
