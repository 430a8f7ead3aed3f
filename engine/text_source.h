#pragma once
// How the engine draws text on a surface: the program installs a rasteriser
// (the platform's fonts); nothing in the game draws text on a surface, so
// this is the least that works.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kirrik {

// A font as a surface's SetFont describes it.
struct FontDescription {
  std::string face = "Tahoma";
  double points = 9;
  int weight = 400;  // 700 is bold
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
};

// One line of text as glyph coverage: 0 (none) to 255 (full), row after row.
struct TextCoverage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;
};

class TextSource {
 public:
  virtual ~TextSource() = default;
  // Renders UTF-8 `text` in `font` with lines `pixelHeight` pixels high.
  virtual TextCoverage render(const FontDescription& font, int pixelHeight,
                              std::string_view text) = 0;
};

// The rasteriser every surface's DrawText uses; none until the program sets
// one, and without one DrawText draws nothing.
void setTextSource(TextSource* source);
TextSource* textSource();

// Makes `source` the rasteriser while it lives, then puts back the one before.
class TextSourceScope {
 public:
  explicit TextSourceScope(TextSource* source) : before_(textSource()) { setTextSource(source); }
  ~TextSourceScope() { setTextSource(before_); }
  TextSourceScope(const TextSourceScope&) = delete;
  TextSourceScope& operator=(const TextSourceScope&) = delete;

 private:
  TextSource* before_;
};

}  // namespace kirrik
