#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kd {

inline constexpr std::string_view KEY_MASK = "********";

// A key of up to this many characters ("e", "a", "err", "1") is made of the letters and digits
// of ordinary words; the keys people are given are twenty characters and more.
inline constexpr std::size_t SHORT_KEY_MAX_CHARS = 3;

// The first `max_chars` characters of the text with copies of the key replaced by KEY_MASK.
// A key longer than SHORT_KEY_MAX_CHARS is masked in every copy, whatever text it touches: glued
// to a word, after "Bearer%20" or inside a query it is still the key. A short key is masked only
// where it stands apart, that is unless the letters or digits at its ends run on into the text
// around it: a key "e" leaves the word "error" whole, a key quoted in a sentence, a JSON string
// or a query is masked; the text around it is read as the body's reader reads it, an escape as
// the one character it stands for. A copy may be written out or spelled as a JSON string or a
// URL spells it: any of its characters escaped, "/" as \/, a quotation mark or a backslash with
// a backslash before it, any character as \uXXXX in either case, one past U+FFFF as a pair of
// such escapes, each byte of a character as %XX in either case, a space as "+". Only as much of
// the text is read as the characters kept need.
std::string mask_key(std::string_view text, std::string_view key, std::size_t max_chars);

}  // namespace kd
