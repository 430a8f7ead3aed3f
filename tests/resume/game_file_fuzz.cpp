// libFuzzer target for the kept game's reader: any bytes must read without a
// fault, give a game or a reason, and a game read once must read the same
// after it is written again.
// Each input is also read with its checksum put right, so that the fuzzer
// reaches the sections behind it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "resume/game_file.h"

namespace {

void readBothModes(std::string_view bytes) {
  using namespace kirrik;
  for (const bool unranked : {false, true}) {
    const GameFileRead read = decodeGame(bytes, unranked);
    if (read.game && !read.refusal.empty()) __builtin_trap();
    if (!read.game && read.refusal.empty()) __builtin_trap();
    if (!read.game) continue;
    // Written again (without any unknown sections), it reads the same.
    const std::string written = encodeGame(*read.game);
    const GameFileRead again = decodeGame(written, unranked);
    if (!again.game || !(*again.game == *read.game)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  readBothModes(bytes);
  if (size >= 4) {
    std::string mended(bytes);
    const uint32_t sum = kirrik::gameFileChecksum(bytes.substr(0, size - 4));
    for (int i = 0; i < 4; ++i) mended[size - 4 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    readBothModes(mended);
  }
  return 0;
}
