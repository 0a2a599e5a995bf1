#pragma once

#include <string>
#include <string_view>

namespace kd::tools {

// The bytes compressed with brotli at its highest quality, as the front-end files are carried.
std::string brotli_compress(std::string_view bytes);

}  // namespace kd::tools
