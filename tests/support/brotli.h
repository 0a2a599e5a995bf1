#pragma once

#include <string>
#include <string_view>

namespace kd::test {

// The bytes compressed with brotli, as the build compresses the front-end files.
std::string brotli_compress(std::string_view bytes);

}  // namespace kd::test
