#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace kd {

// A decimal integer that makes up the whole text: digits after at most one sign, where '+' is
// always allowed and '-' only for signed types. Out-of-range values give none.
template <class Int>
std::optional<Int> parse_decimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  Int value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace kd
