#pragma once

#include <string_view>

namespace kd {

// The MIME type of a front-end file by its extension (ASCII case ignored);
// "application/octet-stream" for an extension not listed.
std::string_view mime_type_for(std::string_view path);

}  // namespace kd
