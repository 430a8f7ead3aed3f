#include "platform/cursor.h"

#include <algorithm>
#include <vector>

#include "files/whole_file.h"
#include "platform/cursor_image.h"
#include "platform/picture_check.h"

namespace kirrik {
namespace {

int readWord(std::span<const unsigned char> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

}  // namespace

Cursor::Cursor(PictureRef picture, int hotX, int hotY)
    : picture_(std::move(picture)), hotX_(hotX), hotY_(hotY) {}

CursorLoad loadCursor(const std::filesystem::path& file) {
  // A cursor of 256 x 256 pixels of 32 bits with its mask takes about
  // 260 KiB, the most a cursor file's directory can describe for one image;
  // ours are a few KB.
  constexpr std::size_t kMaxCursorBytes = 1 << 20;
  const FileRead read = readWholeFile(file, kMaxCursorBytes);
  if (read.error) {
    return {nullptr, "cannot read cursor \"" + file.string() + "\": " + read.error.message()};
  }
  return decodeCursor(read.data(), file.string());
}

CursorLoad decodeCursor(std::span<const unsigned char> bytes, std::string_view fileName) {
  const std::string name = "cursor \"" + std::string(fileName) + "\"";
  // The directory: reserved 0, type 2 (cursor), a count, then 16-byte
  // entries of width, height, colours, reserved, hotspot x and y, size and
  // offset.
  constexpr std::size_t kHeader = 6;
  constexpr std::size_t kEntry = 16;
  if (bytes.size() < kHeader || readWord(bytes, 0) != 0 || readWord(bytes, 2) != 2) {
    return {nullptr, name + " is not a cursor file"};
  }
  const int count = readWord(bytes, 4);
  if (count == 0 || bytes.size() < kHeader + kEntry * std::size_t(count)) {
    return {nullptr, name + " is damaged: its directory is cut short"};
  }
  if (const auto refused = checkCursorBytes(bytes)) {
    return {nullptr, name + " is " + *refused};
  }

  // An image without pixels could not be shown: the system pointer stays.
  CursorImage image = decodeCursorImage(bytes);
  if (!image.picture) return {nullptr, name + " is " + image.problem};
  PictureRef picture = std::move(image.picture);

  // The hotspot of the entry whose size the decoded image has (0 in the
  // directory means 256).
  int hotX = readWord(bytes, kHeader + 4);
  int hotY = readWord(bytes, kHeader + 6);
  for (int i = 0; i < count; ++i) {
    const std::size_t entry = kHeader + kEntry * i;
    const int width = bytes[entry] == 0 ? 256 : bytes[entry];
    const int height = bytes[entry + 1] == 0 ? 256 : bytes[entry + 1];
    if (width == picture->width() && height == picture->height()) {
      hotX = readWord(bytes, entry + 4);
      hotY = readWord(bytes, entry + 6);
      break;
    }
  }
  hotX = std::clamp(hotX, 0, std::max(0, picture->width() - 1));
  hotY = std::clamp(hotY, 0, std::max(0, picture->height() - 1));
  return {std::make_shared<const Cursor>(std::move(picture), hotX, hotY), {}};
}

const CursorRef& textCursor() {
  static const CursorRef cursor = std::make_shared<const Cursor>(Cursor::System::kIBeam);
  return cursor;
}

}  // namespace kirrik
