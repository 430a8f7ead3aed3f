// The program-wide picture loader and text rasteriser of the surfaces, and
// the pictures' conversion to the surfaces' form.
#include "engine/picture_source.h"
#include "engine/text_source.h"

namespace kirrik {

SourcePicture sourcePictureFromXrgb(int width, int height, std::span<const std::uint32_t> xrgb) {
  // A size that is not positive, or a pixel count that is not width times height, yields an empty
  // picture with width and height 0.
  if (width < 1 || height < 1 || xrgb.size() != std::size_t(width) * std::size_t(height)) return {};
  // Pixels per padded row: width 3 gives (6 + 2) & ~3 = 8 bytes, so 4 pixels, the last one
  // padding.
  const std::size_t rowPixels = std::size_t(surfacePitch(width) / 2);
  SourcePicture picture{width, height, {}};
  picture.pixels.reserve(rowPixels * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* in = xrgb.data() + std::size_t(y) * width;
    for (int x = 0; x < width; ++x) picture.pixels.push_back(pixelFromXrgb(in[x]));
    // Pads the row with zero pixels up to its full pitch before the next row starts: for width 3,
    // row 0 grows from 3 to 4 pixels.
    picture.pixels.resize(rowPixels * std::size_t(y + 1), 0);
  }
  return picture;
}

namespace {
// Both start unset and are not owned here: whoever sets a source keeps it alive while it is set,
// as PictureSourceScope does for its scope.
PictureSource* g_pictureSource = nullptr;
TextSource* g_textSource = nullptr;
}  // namespace

void setPictureSource(PictureSource* source) { g_pictureSource = source; }
PictureSource* pictureSource() { return g_pictureSource; }
void setTextSource(TextSource* source) { g_textSource = source; }
TextSource* textSource() { return g_textSource; }

}  // namespace kirrik
