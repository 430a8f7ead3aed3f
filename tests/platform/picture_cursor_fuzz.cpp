// The picture and cursor readers under libFuzzer: any bytes give a picture or
// an error, never a crash. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/cursor.h"
#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const unsigned char> bytes(data + 1, size - 1);
  if (data[0] & 1) {
    const kirrik::CursorLoad load = kirrik::decodeCursor(bytes, "fuzz.cur");
    if (load && (load.cursor->hotX() >= load.cursor->picture()->width() &&
                 load.cursor->picture()->width() > 0)) {
      __builtin_trap();
    }
  } else {
    const kirrik::PictureLoad load = kirrik::decodePicture(bytes, "fuzz.gif");
    if (load && load.picture->pixels().size() !=
                    std::size_t(load.picture->width()) * load.picture->height()) {
      __builtin_trap();
    }
  }
  return 0;
}
