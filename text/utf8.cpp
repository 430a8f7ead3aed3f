/*
 * Decodes, validates and encodes UTF-8 through one strict reader, sequenceAt, which isValidUtf8
 * and decodeUtf8 both walk sequence by sequence, while encoding goes through appendUtf8. The
 * character-position helpers use a looser rule that looks only at continuation bytes, so malformed
 * bytes count one each there and sequenceAt is not involved.
 */
#include "text/utf8.h"

namespace kirrik {
namespace {

// The well-formed sequence that starts at `at`: its code point and length,
// or a length of 0 when the bytes there are not one.
struct Sequence {
  char32_t value = 0;
  std::size_t length = 0;
};

// Requires at < bytes.size(). The lead byte picks the length, its payload bits and the smallest
// value that length may carry; e.g. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9 with length 2.
Sequence sequenceAt(std::string_view bytes, std::size_t at) {
  const unsigned char lead = bytes[at];
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    return {lead, 1};
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    minimum = 0x10000;
  } else {
    return {};
  }
  // A sequence that would run past the end is rejected before any byte beyond it is read.
  if (at + length > bytes.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const unsigned char next = bytes[at + k];
    if (!isUtf8ContinuationByte(char(next))) return {};
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms fail the minimum: C0 80 decodes to 0, below 0x80. Leads F5 to F7 pass the 0xF8
  // mask but give at least 5 << 18 = 0x140000, above 0x10FFFF.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const Sequence sequence = sequenceAt(bytes, i);
    if (sequence.length == 0) return false;
    i += sequence.length;
  }
  return true;
}

std::u32string decodeUtf8(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const Sequence sequence = sequenceAt(utf8, i);
    if (sequence.length == 0) {
      // Only one byte is skipped, so a cut-short E2 82 at the end yields two U+FFFD: the lead
      // fails, then 82 alone is no lead either.
      out.push_back(U'\uFFFD');
      ++i;
    } else {
      out.push_back(sequence.value);
      i += sequence.length;
    }
  }
  return out;
}

// The form is picked by thresholds alone; e.g. U+20AC gives 0xE0|2, 0x80|0x02, 0x80|0x2C, that is
// E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

std::string encodeUtf8(std::u32string_view characters) {
  std::string out;
  for (char32_t c : characters) appendUtf8(out, c);
  return out;
}

namespace {

// Where character `n` starts (the text's length when it has fewer).
std::size_t characterStart(std::string_view text, std::size_t n) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The post-increment compares before counting, so start n (from zero) is returned; in 61 C3 A9
    // 62 the starts are 0, 1 and 3, and n = 2 returns 3. Byte 0 counts even when it is a
    // continuation byte.
    if ((i == 0 || !isUtf8ContinuationByte(text[i])) && seen++ == n) return i;
  }
  return text.size();
}

}  // namespace

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  // Counts exactly the positions characterStart can return, so the two always agree.
  for (std::size_t i = 0; i < text.size(); ++i) count += i == 0 || !isUtf8ContinuationByte(text[i]);
  return count;
}

std::string_view characterSlice(std::string_view text, std::size_t first, std::size_t count) {
  // The second search runs on the remainder, so `count` is counted from `first`; a `first` past
  // the end leaves an empty view.
  const std::string_view rest = text.substr(characterStart(text, first));
  return rest.substr(0, characterStart(rest, count));
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
  return characterSlice(text, 0, count);
}

std::string_view cutToBytes(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  while (end > 0 && isUtf8ContinuationByte(text[end])) --end;
  return text.substr(0, end);
}

}  // namespace kirrik
