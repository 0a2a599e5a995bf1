#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kd {

inline constexpr std::string_view KEY_MASK = "********";

// The first `max_chars` characters of the text with every copy of the key replaced by KEY_MASK,
// whether the copy is written out or spelled as a JSON string spells it: any of its characters
// escaped, "/" as \/, a quotation mark or a backslash with a backslash before it, any character
// as \uXXXX in either case, one past U+FFFF as a pair of such escapes. Only as much of the text
// is read as the characters kept need.
std::string mask_key(std::string_view text, std::string_view key, std::size_t max_chars);

}  // namespace kd
