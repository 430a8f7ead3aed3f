/*
 * Turns picture files, or bytes already in memory, into Pictures: the leading bytes choose the GIF
 * or JPEG decoder, and each refusal becomes a message naming the file. A loaded picture is given a
 * twin source for the same picture at twice its size. atSize serves other sizes from a few copies
 * kept with the picture, made from the twin or from the picture, and calls the twin source only
 * when a size is not kept yet.
 */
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
#include "platform/resample.h"
#include "platform/sdl_picture.h"

namespace kirrik {
namespace {

enum class PictureKind { kGif, kJpeg, kOther };

// Input shorter than the tested prefix is neither kind.
PictureKind kindOf(std::span<const unsigned char> bytes) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "GIF8", 4) == 0) return PictureKind::kGif;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return PictureKind::kJpeg;
  }
  return PictureKind::kOther;
}

// Each message reads "picture "name" is " followed by the reason, such as "too large (...)"; a
// JPEG that checkJpegBytes refuses is never decoded.
PictureLoad decodeOnly(std::span<const unsigned char> bytes, std::string_view fileName) {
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

PictureLoad readPicture(const std::filesystem::path& file) {
  // The largest picture the game ships is a JPEG of under 100 KB, and a GIF
  // of the whole 640 x 480 window stored without compression takes about
  // 350 KB; 16 MiB leaves room for any picture a window could show.
  constexpr std::size_t kMaxPictureBytes = 16 << 20;
  const std::string name = file.string();
  const FileRead read = readWholeFile(file, kMaxPictureBytes);
  if (read.error) return {nullptr, "cannot read picture \"" + name + "\": " + read.error.message()};
  return decodeOnly(read.data(), name);
}

}  // namespace

// Copied row by row because the converted surface's pitch can exceed width times four bytes; the
// caller's own surface is left for the caller to free.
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

// opaque_ is true only when every alpha byte is 0xFF, and so also for an empty picture.
Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      opaque_(std::all_of(pixels_.begin(), pixels_.end(),
                          [](std::uint32_t p) { return p >> 24 == 0xFF; })) {
  assert(width >= 0 && height >= 0 && pixels_.size() == std::size_t(width) * height);
}

// Made on first need by setTwinSource or atSize.
struct Picture::Denser {
  TwinSource twin;
  std::vector<PictureRef> kept;  // the oldest first
};

void Picture::setTwinSource(TwinSource source) const {
  if (!denser_) denser_ = std::make_shared<Denser>();
  denser_->twin = std::move(source);
}

// For a 320 x 240 picture with a 640 x 480 twin: asking 640 x 480 keeps the twin itself, 480 x 360
// resamples the twin, 160 x 120 resamples the picture. The returned reference points at an entry
// of kept.
const Picture& Picture::atSize(int width, int height) const {
  if (width == width_ && height == height_) return *this;
  if (!denser_) denser_ = std::make_shared<Denser>();
  std::vector<PictureRef>& kept = denser_->kept;
  for (const PictureRef& made : kept) {
    if (made->width() == width && made->height() == height) return *made;
  }
  PictureRef twin = denser_->twin ? denser_->twin() : nullptr;
  // A twin of any other size than twice this one is not this picture's.
  if (twin && (twin->width() != 2 * width_ || twin->height() != 2 * height_)) twin = nullptr;
  // Reducing the twin keeps its detail; enlarging starts from the larger one.
  const Picture& from = twin && width > width_ ? *twin : *this;
  PictureRef made = twin && width == twin->width() && height == twin->height()
                        ? std::move(twin)
                        : resample(from, width, height);
  // At kKeptSizes entries the oldest is dropped, so a reference returned earlier for it may no
  // longer be held here.
  if (kept.size() == kKeptSizes) kept.erase(kept.begin());
  kept.push_back(std::move(made));
  return *kept.back();
}

std::filesystem::path twinPath(const std::filesystem::path& file) {
  std::filesystem::path twin = file;
  twin.replace_filename(file.stem().string() + "@2x" + file.extension().string());
  return twin;
}

// Only a picture that loaded gets a twin source.
PictureLoad loadPicture(const std::filesystem::path& file) {
  PictureLoad load = readPicture(file);
  if (load) {
    // A missing or damaged twin leaves the picture drawn from itself.
    load.picture->setTwinSource(lazyTwin<PictureRef>(
        file, [](const std::filesystem::path& twin) { return readPicture(twin).picture; }));
  }
  return load;
}

// The twin span is captured as a view, so its bytes must stay alive while the picture may be asked
// for a new size; each size atSize has not kept decodes them again.
PictureLoad decodePicture(std::span<const unsigned char> bytes, std::string_view fileName,
                          std::span<const unsigned char> twin) {
  PictureLoad load = decodeOnly(bytes, fileName);
  if (load && !twin.empty()) {
    load.picture->setTwinSource([twin, name = twinPath(std::string(fileName)).string()] {
      return decodeOnly(twin, name).picture;
    });
  }
  return load;
}

// The path goes through appFile first.
PictureLoad loadAppPicture(std::string_view windowsPath) {
  return loadPicture(appFile(windowsPath));
}

}  // namespace kirrik
