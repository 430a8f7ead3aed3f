// Any bytes as a language file: either a full table of valid UTF-8 texts or
// an error that names the file, and never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/language_file.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto result = kirrik::parseLanguageFile(bytes, "mylng.cfg");
  if (result.texts) {
    for (int i = 0; i < kirrik::kLanguageTexts; ++i) {
      const auto& text = result.texts->lngText[i];
      if (!kirrik::isValidUtf8(text)) std::abort();
      if (i >= kirrik::kLanguageFileLines - 1 && !text.empty()) std::abort();
      if (text.find('\r') != std::string::npos) std::abort();
    }
  } else if (result.error.find("mylng.cfg, line ") != 0) {
    std::abort();
  }
  return 0;
}
