#pragma once
// The INI ("profile") format on plain text: section headers in square
// brackets, then lines of key = value. Section and key names are compared
// without regard to (ASCII) case, the first matching section and key count,
// spaces and tabs around names and values are ignored, a value wrapped in a
// pair of matching quotes loses them, and lines starting with ';' or '#' are
// comments. CR LF and LF line ends are both read.
//
// The writers return the new text: lines of the format that they do not
// touch stay as they were, byte for byte, comments and line ends included;
// new lines take the line end that the text already uses (CR LF for an empty
// text). Lines that are not of the format (a key before the first section,
// a line that is neither blank, a comment, a section nor a key, a line with
// control characters other than tabs) are left out, so that a write never
// carries over bytes that are not settings.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kirrik {

// The longest value a reader returns, in characters (UTF-8 code points).
constexpr std::size_t kProfileValueMax = 1023;

// The value of `key` in `section`, unquoted and cut to kProfileValueMax
// characters, or nothing when the section or the key is missing.
std::optional<std::string> profileValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// Sets `key` in `section` to `value`: the first matching key line is
// rewritten, or a line is added after the section's last key, or the section
// is added at the end.
std::string profileWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);
// Removes the first matching key line of the first matching section.
std::string profileWithoutKey(std::string_view text, std::string_view section,
                              std::string_view key);
// Removes the first matching section: its header and every line up to the
// next header.
std::string profileWithoutSection(std::string_view text, std::string_view section);

}  // namespace kirrik
