#pragma once
// The title buttons' pictures: for every picture number i from 0 to
// surfaceCount, "but<i>.gif" and its mask "butm<i>.gif" from the title
// pictures' folder.
#include <optional>
#include <string>

#include "app/program_values.h"

namespace kirrik {

// The report of a title picture that cannot be read, naming the file once.
std::string pictureError(const EngineError& error);

// Fills values.titleSurfaces. Returns the loader's error naming the first
// file that cannot be read, or nothing when all were read.
[[nodiscard]] std::optional<std::string> loadTitleSurfaces(ProgramValues& values);

}  // namespace kirrik
