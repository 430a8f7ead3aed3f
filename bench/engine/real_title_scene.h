#pragma once
// The title screen's own pictures from the program's data folder, as a
// TitleScene, for benchmarks that want the real masks and keyed areas.
#include <optional>
#include <string>

#include "tests/engine/title_scene.h"

namespace kirrik {

// Loads the pictures of the "\title\" folder beside the executable through
// the platform's loader; an error message naming the file when one fails.
struct RealTitleScene {
  std::optional<testing::TitleScene> scene;
  std::string error;
};
RealTitleScene loadRealTitleScene();

}  // namespace kirrik
