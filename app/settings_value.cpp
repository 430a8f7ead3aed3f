/*
 * Converts settings texts into whole numbers. Through readWholeSetting it builds start-up's error
 * message, which names the file, the section and the key.
 */
#include "app/settings_value.h"

#include <charconv>
#include <utility>

namespace kirrik {

std::optional<std::int32_t> wholeNumber(std::string_view text) {
  // from_chars takes a minus but no plus.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // stop != end rejects trailing text, such as "12x" or "1.5".
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

WholeSetting readWholeSetting(const classIniFile& settings, std::string_view section,
                              std::string_view key, std::int32_t least) {
  const std::string text = settings.GetIniKey(section, key);
  const std::string where =
      settings.INIFileName() + ": key " + std::string(key) + " in section [" + std::string(section) + "]";
  if (const auto value = wholeNumber(text)) {
    if (*value >= least) return {*value, {}};
    return {0, where + " is " + text + "; it must be " + std::to_string(least) + " or more"};
  }
  if (text.empty()) {
    // An empty text may come from a file that could not be read. That reader error is reported in
    // place of a missing key.
    if (std::optional<std::string> error = settings.ReadError()) return {0, std::move(*error)};
    return {0, where + " is missing or empty; it must be a whole number"};
  }
  return {0, where + " is \"" + text + "\", which is not a whole number"};
}

}  // namespace kirrik
