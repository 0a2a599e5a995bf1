#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kd {

inline constexpr std::string_view KEY_MASK = "********";

// The first `max_chars` characters of the text with every copy of the key that stands apart
// replaced by KEY_MASK. A copy stands apart unless the letters or digits at its ends run on into
// the text around it: a key "e" leaves the word "error" whole, a key quoted in a sentence, a
// JSON string or a query is masked. A copy may be written out or spelled as a JSON string spells
// it: any of its characters escaped, "/" as \/, a quotation mark or a backslash with a backslash
// before it, any character as \uXXXX in either case, one past U+FFFF as a pair of such escapes;
// the text around it is read the same way, an escape as the one character it stands for. Only
// as much of the text is read as the characters kept need.
std::string mask_key(std::string_view text, std::string_view key, std::size_t max_chars);

}  // namespace kd
