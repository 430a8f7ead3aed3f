#pragma once
// Texts that Kirrik reads from its own files (player names in the score file,
// the language file) are UTF-8. Files written by older tools may hold
// Windows-1252 instead; such bytes are recognised and converted, so that old
// names and captions still show.
#include <string>
#include <string_view>

namespace kirrik {

// The bytes as UTF-8: unchanged when they already are valid UTF-8, otherwise
// read as Windows-1252 and converted.
std::string decodeUtf8OrCp1252(std::string_view bytes);
}  // namespace kirrik
