#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/error.h"

namespace kd {

// Two blanks per level, one member or element per line, keys in byte order, non-ASCII text
// unescaped, no line break at the end. Text that is not valid UTF-8 cannot be written.
Result<std::string> to_pretty_json(const nlohmann::json& value);

}  // namespace kd
