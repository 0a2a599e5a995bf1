#pragma once

#include <string>
#include <string_view>

namespace kd {

bool is_valid_utf8(std::string_view bytes);
// Each invalid sequence becomes U+FFFD.
std::string to_utf8_lossy(std::string_view bytes);

}  // namespace kd
