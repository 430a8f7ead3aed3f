// UTF-8 against known bytes and code points: each bad byte becomes one
// U+FFFD, the encoder writes the shortest form, and only well-formed bytes
// pass the check.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kirrik {
namespace {

struct Known {
  const char* name;
  std::string bytes;
  std::u32string characters;
};

const Known kValid[] = {
    {"ascii", "Ann 7", U"Ann 7"},
    {"two bytes", "\xC3\xA9", U"\u00E9"},
    {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
    {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
    {"the ends of each length",
     std::string("\x00\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", 12) +
         "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     std::u32string(U"\u0000\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF", 8)},
};

TEST(Utf8, KnownTextDecodesAndEncodes) {
  for (const Known& known : kValid) {
    EXPECT_EQ(decodeUtf8(known.bytes), known.characters) << known.name;
    EXPECT_EQ(encodeUtf8(known.characters), known.bytes) << known.name;
    EXPECT_TRUE(isValidUtf8(known.bytes)) << known.name;
  }
}

TEST(Utf8, EveryBadByteBecomesOneReplacement) {
  const Known kBad[] = {
      {"a lone continuation byte", "a\x80z", U"a\uFFFDz"},
      {"a sequence cut short", "\xE2\x82", U"\uFFFD\uFFFD"},
      {"a sequence cut by a letter", "\xE2\x82x", U"\uFFFD\uFFFDx"},
      {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"an overlong three bytes", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a five-byte lead", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"Windows-1252", "caf\xE9!", U"caf\uFFFD!"},
  };
  for (const Known& bad : kBad) {
    EXPECT_EQ(decodeUtf8(bad.bytes), bad.characters) << bad.name;
    EXPECT_FALSE(isValidUtf8(bad.bytes)) << bad.name;
  }
}

// Cutting and counting never splits a well-formed character; a byte that is
// not UTF-8 counts as a character of its own, also at the start.
TEST(Utf8, TextsAreCutAndCountedByCharacters) {
  const std::string zoe = "Zo\xC3\xAB!";  // 4 characters in 5 bytes
  EXPECT_EQ(characterCount(zoe), 4u);
  EXPECT_EQ(characterCount("\x80\x80z"), 2u);
  EXPECT_EQ(characterCount(""), 0u);
  EXPECT_EQ(characterSlice(zoe, 1, 2), "o\xC3\xAB");
  EXPECT_EQ(characterSlice(zoe, 3, 9), "!");
  EXPECT_EQ(characterSlice(zoe, 5, 1), "");
  EXPECT_EQ(firstCharacters("\x80\x80z", 1), "\x80\x80");
  EXPECT_EQ(firstCharacters("\xF0\x9F\x98\x80x", 1), "\xF0\x9F\x98\x80");
  EXPECT_EQ(cutToBytes(zoe, 3), "Zo");
  EXPECT_EQ(cutToBytes(zoe, 4), "Zo\xC3\xAB");
  EXPECT_EQ(cutToBytes(zoe, 9), zoe);
  EXPECT_EQ(cutToBytes("\xE2\x82\xAC", 2), "");
}

}  // namespace
}  // namespace kirrik
