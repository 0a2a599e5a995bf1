#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kd {

// "invalid type: floating point `7.5`, expected i64": the JSON reader's message for a value that
// is not of the expected type. `expected` names the type ("a string", "i64", "struct AiProfile").
std::string invalid_type_message(const nlohmann::json& found, std::string_view expected);

}  // namespace kd
