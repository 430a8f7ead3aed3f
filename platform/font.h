#pragma once
// Fonts: a face found by name through fontconfig, so that "Tahoma" or
// "Verdana" land on the closest face the system has, at a size in points on a
// 96 dpi screen, rendered by SDL2_ttf into 32-bit pictures.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/picture.h"

namespace kirrik {

class Font;
using FontRef = std::shared_ptr<const Font>;

// The outcome of opening a font: the font, or an error naming the face.
struct FontOpen {
  FontRef font;
  std::string error;

  explicit operator bool() const { return font != nullptr; }
};

class Font {
 public:
  struct Size {
    int width;
    int height;
  };

  // Finds `face` through fontconfig (falling back as fontconfig decides) and
  // opens it at `points` (a point is 96/72 pixels, rounded to whole pixels).
  // A bold request takes the family's bold face, or emboldens the regular one
  // when there is none. Opened fonts are kept and shared for the life of the
  // program. Fails only when no font file can be found or opened at all.
  static FontOpen open(std::string_view face, double points, bool bold = false);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The height of a line and the distance from its top to the baseline.
  int lineHeight() const;
  int ascent() const;

  // The size of one line of UTF-8 text; the height is lineHeight().
  Size measure(std::string_view utf8) const;

  // Renders one line of UTF-8 text in `argb` (0xAARRGGBB; the alpha byte is
  // ignored): the picture is measure(utf8) large, and its alpha channel is
  // the glyphs' coverage. An empty text gives a 0-wide picture.
  PictureRef render(std::string_view utf8, std::uint32_t argb) const;

  // The file fontconfig chose, for tests and diagnostics.
  const std::filesystem::path& file() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  PictureRef emptyLine() const;
  std::unique_ptr<Impl> impl_;
};

// Control colours are 0x00BBGGRR; pictures and fonts use 0xAARRGGBB.
constexpr std::uint32_t argbFromBgr(std::uint32_t bgr) {
  return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

}  // namespace kirrik
