#pragma once
// UTF-8 to code points and back, for typed text and the text box.
#include <string>
#include <string_view>

namespace kirrik {

// Bytes that are not valid UTF-8 become U+FFFD, one for each bad byte.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view characters);

}  // namespace kirrik
