/*
 * Reads each title picture into its field of a TitleScene, in the order listed, and returns the
 * whole scene or, at the first file that fails, no scene and that read's error message.
 */
#include "bench/engine/real_title_scene.h"

#include "app/engine_bridge.h"
#include "platform/app_path.h"

namespace kirrik {

RealTitleScene loadRealTitleScene() {
  installEngineSources();
  testing::TitleScene s;
  const std::pair<CGDISurface*, const char*> files[] = {
      {&s.bk, "bk"},
      {&s.top, "top"},
      {&s.topM, "topm"},
      {&s.dunni, "dunni"},
      {&s.dunniM, "dunnim"},
      {&s.name, "name"},
      {&s.nameM, "namem"},
      {&s.button[0], "but0"},
      {&s.buttonM[0], "butm0"},
      {&s.button[1], "but1"},
      {&s.buttonM[1], "butm1"},
      {&s.button[2], "but2"},
      {&s.buttonM[2], "butm2"},
      {&s.bbrode, "bbrode"},
      {&s.ver, "ver"},
  };
  for (const auto& [surface, name] : files) {
    // For example "bk" becomes "\title\bk.gif", resolved by appFile.
    const std::string file = appFile(std::string("\\title\\") + name + ".gif").string();
    if (EngineResult read = surface->Read(file); !read) return {std::nullopt, read.error->what()};
  }
  return {std::move(s), ""};
}

}  // namespace kirrik
