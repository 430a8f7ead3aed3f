#pragma once
// UTF-8, the encoding of every text Kirrik reads, keeps and shows: bytes to
// code points and back, the check that bytes are well formed, and where
// characters start. The one place that reads UTF-8 sequences.
#include <string>
#include <string_view>

namespace kirrik {

// True for the bytes that continue a UTF-8 sequence (10xxxxxx): every other
// byte starts a character.
constexpr bool isUtf8ContinuationByte(char byte) { return (byte & 0xC0) == 0x80; }

// True when the bytes are well-formed UTF-8: no overlong forms, no
// surrogates, nothing past U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view bytes);

// Bytes that are not valid UTF-8 become U+FFFD, one for each bad byte.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view characters);
// Appends one code point in its shortest form.
void appendUtf8(std::string& out, char32_t character);

}  // namespace kirrik
