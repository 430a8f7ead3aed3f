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

// Characters, for cutting and counting texts: one starts at the text's first
// byte and at every byte that does not continue a sequence, so that bytes
// that are not UTF-8 count one each and nothing is ever cut inside a
// well-formed character.
std::size_t characterCount(std::string_view text);
// The text from character `first` on, at most `count` characters long.
std::string_view characterSlice(std::string_view text, std::size_t first, std::size_t count);
// The first `count` characters of the text (all of it when it is shorter).
std::string_view firstCharacters(std::string_view text, std::size_t count);
// The longest start of the text that fits `maxBytes` bytes and ends where a
// character ends.
std::string_view cutToBytes(std::string_view text, std::size_t maxBytes);

// True when the bytes are well-formed UTF-8: no overlong forms, no
// surrogates, nothing past U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view bytes);

// Bytes that are not valid UTF-8 become U+FFFD, one for each bad byte.
std::u32string decodeUtf8(std::string_view utf8);
std::string encodeUtf8(std::u32string_view characters);
// Appends one code point in its shortest form.
void appendUtf8(std::string& out, char32_t character);

}  // namespace kirrik
