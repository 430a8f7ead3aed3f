#pragma once
// Whole-number settings of the settings file "\kirrik.ini". A setting that is
// missing reads as the empty text, which is not a whole number either; both
// stop start-up with a message naming the file, the section and the key.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ini_file.h"

namespace kirrik {

// "-12", "+7", "30": an optional sign and decimal digits that fit in 32 bits.
// Anything else (empty, "1.5", "ten", "99999999999") is not a whole number.
std::optional<std::int32_t> wholeNumber(std::string_view text);

struct WholeSetting {
  std::int32_t value = 0;
  std::string error;  // empty when the value was read

  explicit operator bool() const { return error.empty(); }
};

// Reads `key` of `section` and converts it to a whole number of at least
// `least`. A settings file that cannot be read reports why (the reader's own
// error), not a missing key.
WholeSetting readWholeSetting(const classIniFile& settings, std::string_view section,
                              std::string_view key,
                              std::int32_t least = std::numeric_limits<std::int32_t>::min());

}  // namespace kirrik
