// Fuzzes the INI reader and writer: any bytes as a file, read and rewritten.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto [section, key] :
       {std::pair{"MainSetting", "PicDir"}, {"TitleButton", "MaxButton"}, {"A", "a"}, {"", ""}}) {
    const auto value = kirrik::profileValue(text, section, key);
    if (value && value->size() > 4 * kirrik::kProfileValueMax) __builtin_trap();
    const std::string written = kirrik::profileWithValue(text, section, key, "v=1");
    // What was written reads back, whatever else the file held.
    const auto back = kirrik::profileValue(written, section, key);
    if (!back || *back != "v=1") {
      // A key name that is empty or has brackets cannot read back; only a
      // plain name must.
      if (std::string_view(section) != "" && std::string_view(key) != "") __builtin_trap();
    }
    kirrik::profileWithoutKey(written, section, key);
    kirrik::profileWithoutSection(written, section);
  }
  return 0;
}
