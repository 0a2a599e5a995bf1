/*
 * Decides which URLs may be handed to the system's default opener: a byte check over the whole
 * URL, then a check of the scheme prefix.
 */
#include "shell/opener.h"

#include <algorithm>
#include <array>

namespace kd {

namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return p == (t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t);
         });
}

}  // namespace

bool opener_allows(std::string_view url) {
  bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    // Space, ASCII control bytes and 0x7f reject the URL; bytes from 0x80 upward pass, so UTF-8
    // text is allowed.
    return byte <= 0x20 || byte == 0x7f;
  });
  if (!clean) return false;
  static constexpr std::array<std::string_view, 4> prefixes{"mailto:", "tel:", "http://",
                                                            "https://"};
  return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view prefix) {
    return url.size() > prefix.size() && starts_with_ignoring_case(url, prefix);
  });
}

}  // namespace kd
