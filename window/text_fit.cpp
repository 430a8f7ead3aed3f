/*
 * Fits UTF-8 text to a pixel width measured in an opened font: cutToWidth binary-searches how many
 * characters can sit before an ellipsis, and wrapToWidth packs space-separated words into lines,
 * handing any word too wide for a line to cutToWidth.
 */
#include "window/text_fit.h"

#include "platform/font.h"
#include "text/utf8.h"

namespace kirrik {

std::string cutToWidth(std::string_view utf8, const FontSpec& font, int width) {
  const FontRef opened = Font::open(font.face, font.points, font.bold).font;
  // If the font fails to open, or the text already fits, the text is returned whole.
  if (!opened || opened->measure(utf8).width <= width) return std::string(utf8);
  const std::u32string characters = decodeUtf8(utf8);
  // The longest start that fits with the ellipsis: widths grow with the
  // characters kept, so the search halves.
  std::size_t fits = 0;
  std::size_t tooMany = characters.size();
  const auto cut = [&characters](std::size_t keep) {
    std::u32string kept = characters.substr(0, keep);
    while (!kept.empty() && kept.back() == U' ') kept.pop_back();
    return encodeUtf8(kept) + "\u2026";
  };
  // fits starts at 0 without being measured, and tooMany is never kept; with 10 characters the
  // first try is 5, then 2 or 7, until the two are adjacent.
  while (tooMany - fits > 1) {
    const std::size_t middle = (fits + tooMany) / 2;
    (opened->measure(cut(middle)).width <= width ? fits : tooMany) = middle;
  }
  return cut(fits);
}

std::vector<std::string> wrapToWidth(std::string_view utf8, const FontSpec& font, int width) {
  const FontRef opened = Font::open(font.face, font.points, font.bold).font;
  std::vector<std::string> lines;
  std::string line;
  while (!utf8.empty()) {
    const std::size_t space = utf8.find(' ');
    const std::string_view word = utf8.substr(0, space);
    utf8 = space == std::string_view::npos ? std::string_view{} : utf8.substr(space + 1);
    // Runs of spaces yield empty words, which are skipped.
    if (word.empty()) continue;
    std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!opened || opened->measure(longer).width <= width) {
      line = std::move(longer);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    // A word that overflows starts a new line, cut with an ellipsis if it is too wide even on its
    // own.
    line = cutToWidth(word, font, width);
  }
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace kirrik
