/*
 * Opens fonts through fontconfig and SDL_ttf, and measures and renders single UTF-8 lines into
 * Pictures. Font::open turns points into pixels and returns the shared font when that face, size
 * and boldness was opened before. Otherwise it starts SDL_ttf once, asks findFace for a file and
 * face index, and opens it. Each Font owns its TTF_Font through Impl, which the destructor closes.
 * measure and render fall back to an empty line when the text is empty or SDL_ttf fails.
 */
#include "platform/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/sdl_picture.h"

namespace kirrik {

struct Font::Impl {
  TTF_Font* font = nullptr;
  std::filesystem::path file;
};

namespace {

// What fontconfig matched: the file, the face's index inside it (a collection file holds several),
// and whether that face is already bold.
struct Match {
  std::filesystem::path file;
  int index = 0;
  bool isBold = false;
};

// Asks fontconfig for the best file for a family and weight.
bool findFace(std::string_view face, bool bold, Match* match) {
  // FcInit runs once for the program; if it failed, every lookup fails and open reports that no
  // font file was found.
  static const bool ready = FcInit() == FcTrue;
  if (!ready) return false;
  FcPattern* pattern = FcPatternCreate();
  const std::string family(face);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The config and default substitutions fill in what the pattern leaves out, so FcFontMatch can
  // settle on a fallback family when the asked one is missing.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (found == nullptr) return false;
  FcChar8* file = nullptr;
  int weight = FC_WEIGHT_REGULAR;
  const bool ok = FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
  if (ok) {
    match->file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(found, FC_INDEX, 0, &match->index) != FcResultMatch) match->index = 0;
    if (FcPatternGetInteger(found, FC_WEIGHT, 0, &weight) == FcResultMatch) {
      // Demibold and heavier count as bold, so open does not embolden such a match again.
      match->isBold = weight >= FC_WEIGHT_DEMIBOLD;
    }
  }
  FcPatternDestroy(found);
  return ok;
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Font::~Font() {
  if (impl_->font != nullptr) TTF_CloseFont(impl_->font);
}

FontOpen Font::open(std::string_view face, double points, bool bold) {
  // Fonts are few (a handful of faces and sizes) and live as long as the
  // program, so they are never evicted.
  static std::map<std::tuple<std::string, int, bool>, FontRef> opened;
  // The cache key is in pixels: 9 points gives 12 pixels, and 7.4 and 7.6 points (9.87 and 10.13)
  // both round to 10 pixels and share one font.
  const int pixels = std::max(1, int(std::lround(points * 96.0 / 72.0)));
  const auto key = std::make_tuple(std::string(face), pixels, bold);
  if (auto it = opened.find(key); it != opened.end()) return {it->second, {}};

  const std::string name = "font \"" + std::string(face) + "\"";
  // An SDL_ttf already started elsewhere is accepted; the outcome is fixed at the first call, so a
  // failed start is never retried.
  static const bool ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (!ttfReady) return {nullptr, name + ": cannot start the font renderer: " + TTF_GetError()};
  Match match;
  if (!findFace(face, bold, &match)) return {nullptr, name + ": no font file found"};

  auto impl = std::make_unique<Impl>();
  impl->file = match.file;
  // With SDL_ttf's 72 dpi default a size in points is a size in pixels.
  impl->font = TTF_OpenFontIndex(match.file.c_str(), pixels, match.index);
  if (impl->font == nullptr) {
    return {nullptr, name + ": cannot open \"" + match.file.string() + "\": " + TTF_GetError()};
  }
  // Synthetic bold is applied only when the matched face has no bold weight of its own.
  if (bold && !match.isBold) TTF_SetFontStyle(impl->font, TTF_STYLE_BOLD);
  FontRef font(new Font(std::move(impl)));
  opened.emplace(key, font);
  return {std::move(font), {}};
}

int Font::lineHeight() const { return TTF_FontHeight(impl_->font); }

int Font::ascent() const { return TTF_FontAscent(impl_->font); }

Font::Size Font::measure(std::string_view utf8) const {
  if (utf8.empty()) return {0, lineHeight()};
  const std::string text(utf8);
  int width = 0;
  int height = 0;
  // A failed measurement gives a zero width, as empty text does.
  if (TTF_SizeUTF8(impl_->font, text.c_str(), &width, &height) != 0) return {0, lineHeight()};
  return {width, height};
}

PictureRef Font::emptyLine() const {
  return std::make_shared<const Picture>(0, lineHeight(), std::vector<std::uint32_t>{});
}

PictureRef Font::render(std::string_view utf8, std::uint32_t argb) const {
  if (utf8.empty()) return emptyLine();
  const std::string text(utf8);
  // Red, green and blue come from bytes 2, 1 and 0 of argb; with the colour's alpha at 255, the
  // blended surface's alpha is the coverage alone.
  const SDL_Color colour{Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(impl_->font, text.c_str(), colour);
  if (rendered == nullptr) return emptyLine();
  PictureRef picture = pictureFromSurface(rendered);
  // The surface is freed once it has been converted; a failed conversion gives the empty line
  // rather than a null picture.
  SDL_FreeSurface(rendered);
  return picture ? picture : emptyLine();
}

const std::filesystem::path& Font::file() const { return impl_->file; }

}  // namespace kirrik
