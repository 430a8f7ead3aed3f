#include "platform/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/app_path.h"
#include "platform/sdl_picture.h"

namespace kirrik {
namespace {

enum class PictureKind { kGif, kJpeg, kOther };

PictureKind kindOf(std::span<const unsigned char> bytes) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "GIF8", 4) == 0) return PictureKind::kGif;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return PictureKind::kJpeg;
  }
  return PictureKind::kOther;
}

// Pictures larger than this are refused before they are decoded, so that a
// damaged size field cannot make the decoder ask for gigabytes.
constexpr long kMaxSide = 8192;
constexpr long kMaxPixels = 4096L * 4096L;

bool sizeAllowed(long width, long height) {
  return width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

int word16(std::span<const unsigned char> b, std::size_t at, bool bigEndian) {
  return bigEndian ? (b[at] << 8) | b[at + 1] : b[at] | (b[at + 1] << 8);
}

enum class GifCheck { kFine, kTooLarge, kDamaged };

// Checks every image of a GIF for what the decoder does not survive: a size
// beyond the limits above, an image that reaches out of the picture's
// logical screen, or a starting code size outside 2 to 8, which the format
// never uses. The decoder may take any image (it moves on when
// one fails), so all are checked; the walk stops where the file ends or
// turns to garbage, as the decoder's would.
GifCheck checkGif(std::span<const unsigned char> b, long* width, long* height) {
  const auto skipSubBlocks = [&b](std::size_t at) {
    while (at < b.size() && b[at] != 0) at += b[at] + 1u;
    return at + 1;
  };
  std::size_t at = 13;
  if (b.size() < at) return GifCheck::kFine;
  const long screenWidth = word16(b, 6, false);
  const long screenHeight = word16(b, 8, false);
  *width = screenWidth;
  *height = screenHeight;
  if (!sizeAllowed(screenWidth, screenHeight)) return GifCheck::kTooLarge;
  if (b[10] & 0x80) at += 3u << ((b[10] & 7) + 1);  // the global colour table
  while (at < b.size() && b[at] != 0x3B) {
    if (b[at] == 0x21) {  // an extension: its label, then sub-blocks
      at = skipSubBlocks(at + 2);
    } else if (b[at] == 0x2C) {
      if (at + 10 > b.size()) return GifCheck::kFine;
      *width = word16(b, at + 5, false);
      *height = word16(b, at + 7, false);
      if (!sizeAllowed(*width, *height)) return GifCheck::kTooLarge;
      if (word16(b, at + 1, false) + *width > screenWidth ||
          word16(b, at + 3, false) + *height > screenHeight) {
        return GifCheck::kDamaged;
      }
      const unsigned flags = b[at + 9];
      at += 10;
      if (flags & 0x80) at += 3u << ((flags & 7) + 1);  // a local colour table
      if (at < b.size() && (b[at] < 2 || b[at] > 8)) return GifCheck::kDamaged;
      at = skipSubBlocks(at + 1);  // the code size, then the data
    } else {
      ++at;  // a stray byte, which the decoder skips as well
    }
  }
  return GifCheck::kFine;
}

// The size in a JPEG's start-of-frame marker.
bool jpegImageSize(std::span<const unsigned char> b, long* width, long* height) {
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return false;
    const int marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 9 > b.size()) return false;
      *height = word16(b, at + 5, true);
      *width = word16(b, at + 7, true);
      return true;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    at += 2 + std::size_t(word16(b, at + 2, true));
  }
  return false;
}

}  // namespace

PictureRef pictureFromSurface(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr) return nullptr;
  std::vector<std::uint32_t> pixels(std::size_t(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(pixels.data() + std::size_t(y) * argb->w,
                static_cast<const unsigned char*>(argb->pixels) + std::size_t(y) * argb->pitch,
                std::size_t(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  auto picture = std::make_shared<const Picture>(argb->w, argb->h, std::move(pixels));
  SDL_FreeSurface(argb);
  return picture;
}

Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      opaque_(std::all_of(pixels_.begin(), pixels_.end(),
                          [](std::uint32_t p) { return p >> 24 == 0xFF; })) {
  assert(width >= 0 && height >= 0 && pixels_.size() == std::size_t(width) * height);
}

PictureLoad loadPicture(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) return {nullptr, "cannot open picture \"" + name + "\""};
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
  return decodePicture(bytes, name);
}

PictureLoad decodePicture(std::span<const unsigned char> bytes, std::string_view fileName) {
  const std::string name(fileName);
  const PictureKind kind = kindOf(bytes);
  if (kind == PictureKind::kOther) {
    return {nullptr, "picture \"" + name + "\" is neither a GIF nor a JPEG file"};
  }
  long width = 0;
  long height = 0;
  const GifCheck gif =
      kind == PictureKind::kGif ? checkGif(bytes, &width, &height) : GifCheck::kFine;
  if (gif == GifCheck::kDamaged) return {nullptr, "picture \"" + name + "\" is damaged"};
  const bool tooLarge = gif == GifCheck::kTooLarge ||
                        (kind == PictureKind::kJpeg && jpegImageSize(bytes, &width, &height) &&
                         !sizeAllowed(width, height));
  if (tooLarge) {
    return {nullptr, "picture \"" + name + "\" is too large (" + std::to_string(width) + " x " +
                         std::to_string(height) + ")"};
  }
  if (kind == PictureKind::kJpeg) {
    static const bool jpegReady = (IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) != 0;
    if (!jpegReady) return {nullptr, "no JPEG decoder for picture \"" + name + "\""};
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* decoded =
      kind == PictureKind::kGif ? IMG_LoadGIF_RW(source) : IMG_LoadJPG_RW(source);
  SDL_RWclose(source);
  if (decoded == nullptr) {
    return {nullptr, "picture \"" + name + "\" is damaged: " + IMG_GetError()};
  }
  PictureRef picture = pictureFromSurface(decoded);
  SDL_FreeSurface(decoded);
  if (!picture) return {nullptr, "picture \"" + name + "\" cannot be converted: " + SDL_GetError()};
  return {std::move(picture), {}};
}

PictureLoad loadAppPicture(std::string_view windowsPath) {
  return loadPicture(appFile(windowsPath));
}

}  // namespace kirrik
