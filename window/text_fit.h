#pragma once
// Text that must keep within a column: cut by characters, measured in the
// font it is drawn in.
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"

namespace kirrik {

// The UTF-8 text as it fits `width` logical pixels in `font`: whole when it
// fits, else its first characters (as many as leave room) and an ellipsis.
// Without any font on the system the text stays whole.
std::string cutToWidth(std::string_view utf8, const FontSpec& font, int width);

// The UTF-8 text in lines that each fit `width` logical pixels in `font`,
// broken at spaces; a word wider than a line is cut as cutToWidth cuts it.
// An empty text gives one empty line.
std::vector<std::string> wrapToWidth(std::string_view utf8, const FontSpec& font, int width);

}  // namespace kirrik
