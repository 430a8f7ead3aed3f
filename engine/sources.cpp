// The program-wide picture loader and text rasteriser of the surfaces.
#include "engine/picture_source.h"
#include "engine/text_source.h"

namespace kirrik {
namespace {
PictureSource* g_pictureSource = nullptr;
TextSource* g_textSource = nullptr;
}  // namespace

void setPictureSource(PictureSource* source) { g_pictureSource = source; }
PictureSource* pictureSource() { return g_pictureSource; }
void setTextSource(TextSource* source) { g_textSource = source; }
TextSource* textSource() { return g_textSource; }

}  // namespace kirrik
