#include "platform/picture.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "files/whole_file.h"
#include "platform/app_path.h"
#include "platform/gif_decoder.h"
#include "platform/jpeg_decoder.h"
#include "platform/picture_check.h"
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
  // The largest picture the game ships is a JPEG of under 100 KB, and a GIF
  // of the whole 640 x 480 window stored without compression takes about
  // 350 KB; 16 MiB leaves room for any picture a window could show.
  constexpr std::size_t kMaxPictureBytes = 16 << 20;
  const std::string name = file.string();
  const FileRead read = readWholeFile(file, kMaxPictureBytes);
  if (read.error) return {nullptr, "cannot read picture \"" + name + "\": " + read.error.message()};
  return decodePicture(read.data(), name);
}

PictureLoad decodePicture(std::span<const unsigned char> bytes, std::string_view fileName) {
  const std::string name(fileName);
  const PictureKind kind = kindOf(bytes);
  if (kind == PictureKind::kOther) {
    return {nullptr, "picture \"" + name + "\" is neither a GIF nor a JPEG file"};
  }
  if (kind == PictureKind::kGif) {
    GifDecode gif = decodeGif(bytes);
    if (!gif.picture) return {nullptr, "picture \"" + name + "\" is " + gif.problem};
    return {std::move(gif.picture), {}};
  }
  if (const auto refused = checkJpegBytes(bytes)) {
    return {nullptr, "picture \"" + name + "\" is " + *refused};
  }
  JpegDecode jpeg = decodeJpeg(bytes);
  if (!jpeg.picture) return {nullptr, "picture \"" + name + "\" is " + jpeg.problem};
  return {std::move(jpeg.picture), {}};
}

PictureLoad loadAppPicture(std::string_view windowsPath) {
  return loadPicture(appFile(windowsPath));
}

}  // namespace kirrik
