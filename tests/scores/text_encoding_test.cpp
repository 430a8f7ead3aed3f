#include "scores/text_encoding.h"

#include <gtest/gtest.h>

namespace kirrik {
namespace {

TEST(TextEncoding, KeepsValidUtf8AndConvertsWindows1252) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"Quenzaroth", "Quenzaroth"},
      {"J\xC3\xB6rg", "J\xC3\xB6rg"},                    // already UTF-8
      {"J\xF6rg", "J\xC3\xB6rg"},                        // Latin-1 range of Windows-1252
      {"\x80 \x99", "\xE2\x82\xAC \xE2\x84\xA2"},        // euro and trade mark signs
      {"\xC3", "\xC3\x83"},                              // a cut-off sequence
      {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                  // an overlong form
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},  // a surrogate
      {"\xF0\x9F\x8E\x88", "\xF0\x9F\x8E\x88"},          // a four-byte sequence
  };
  for (const auto& c : cases) EXPECT_EQ(decodeUtf8OrCp1252(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace kirrik
