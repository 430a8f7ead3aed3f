// Any bytes as a kirrik-sim script: every line must get a well-formed answer
// or none, and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/kirrik-sim/sim.h"

namespace {

void checkAnswer(const std::optional<kirrik::SimAnswer>& answer) {
  if (!answer) return;
  const std::string_view json = answer->json;
  if (!json.starts_with("{\"cmd\":\"") || !json.ends_with("}")) std::abort();
  for (const char c : json) {
    if (c == '\n' || static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view script(reinterpret_cast<const char*>(data), size);
  // The first byte picks the mode, as the command line would. Scripts
  // reach no files: save and load answer an error.
  kirrik::Simulator sim(size > 0 && (data[0] & 1) != 0, kirrik::SimFiles::kRefused);
  while (!script.empty()) {
    const size_t end = script.find('\n');
    checkAnswer(sim.readLine(script.substr(0, end)));
    script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
  }
  checkAnswer(sim.endOfScript());
  return 0;
}
