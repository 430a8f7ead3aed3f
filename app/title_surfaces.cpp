#include "app/title_surfaces.h"

namespace kirrik {

std::filesystem::path titlePicturePath(const ProgramValues& values, std::string_view name) {
  std::string file = values.pictureDir;
  file += name;
  return std::filesystem::path(file);
}

std::string pictureError(const EngineError& error) {
  return error.description.find(error.file) != std::string::npos ? error.description : error.what();
}

std::optional<std::string> loadTitleSurfaces(ProgramValues& values) {
  values.titleSurfaces.clear();
  // Rows are added as their pictures are read, so that a MaxButton far beyond
  // the pictures there are fails at the first missing one.
  for (std::int32_t i = 0; i <= values.surfaceCount; ++i) {
    TitleSurfaceRow& row = values.titleSurfaces.emplace_back();
    const std::string digits = std::to_string(i);
    if (const EngineResult read = row.picture.Read(titlePicturePath(values, "but" + digits + ".gif").string());
        !read) {
      return pictureError(*read.error);
    }
    if (const EngineResult read = row.mask.Read(titlePicturePath(values, "butm" + digits + ".gif").string());
        !read) {
      return pictureError(*read.error);
    }
  }
  return std::nullopt;
}

}  // namespace kirrik
