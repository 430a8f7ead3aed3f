#include "platform/cursor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "files/whole_file.h"
#include "platform/cursor_image.h"
#include "platform/picture_check.h"
#include "platform/resample.h"

namespace kirrik {
namespace {

int readWord(std::span<const unsigned char> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

CursorLoad readCursor(const std::filesystem::path& file);

}  // namespace

Cursor::Cursor(PictureRef picture, int hotX, int hotY)
    : picture_(std::move(picture)), hotX_(hotX), hotY_(hotY) {}

Cursor::Shape Cursor::atScale(double scale) const {
  if (!picture_ || scale <= 1) return {picture_, hotX_, hotY_};
  const CursorRef twin = scale >= 2 && twin_ ? twin_() : nullptr;
  const bool twinFits = twin && twin->picture() && twin->picture()->width() == 2 * picture_->width() &&
                        twin->picture()->height() == 2 * picture_->height();
  if (twinFits && scale == 2) return {twin->picture(), twin->hotX(), twin->hotY()};
  const int width = int(std::lround(picture_->width() * scale));
  const int height = int(std::lround(picture_->height() * scale));
  if (twinFits) {
    return {resample(*twin->picture(), width, height), int(twin->hotX() * scale / 2),
            int(twin->hotY() * scale / 2)};
  }
  // Without a twin, each pixel repeated: a pointer stays crisp.
  std::vector<std::uint32_t> pixels(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[std::size_t(y) * width + x] = picture_->at(int(x / scale), int(y / scale));
    }
  }
  return {std::make_shared<const Picture>(width, height, std::move(pixels)),
          int(hotX_ * scale), int(hotY_ * scale)};
}

CursorLoad loadCursor(const std::filesystem::path& file) {
  CursorLoad load = readCursor(file);
  if (load) {
    // A missing or damaged twin leaves the pointer made from the file alone.
    load.cursor->setTwin(lazyTwin<CursorRef>(
        file, [](const std::filesystem::path& twin) { return readCursor(twin).cursor; }));
  }
  return load;
}

namespace {

CursorLoad readCursor(const std::filesystem::path& file) {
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

}  // namespace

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

const CursorRef& textCursor() { return systemCursor(Cursor::System::kIBeam); }

const CursorRef& systemCursor(Cursor::System shape) {
  using System = Cursor::System;
  static const CursorRef cursors[] = {
      std::make_shared<const Cursor>(System::kArrow),    std::make_shared<const Cursor>(System::kIBeam),
      std::make_shared<const Cursor>(System::kSizeNWSE), std::make_shared<const Cursor>(System::kSizeNESW),
      std::make_shared<const Cursor>(System::kSizeWE),   std::make_shared<const Cursor>(System::kSizeNS)};
  return cursors[int(shape)];
}

}  // namespace kirrik
