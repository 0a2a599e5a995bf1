/*
 * Builds the reader's message for a value of the wrong type from a short description of the value
 * found and the caller's name for the type expected.
 */
#include "util/json_type_message.h"

#include <fmt/format.h>

namespace kd {

namespace {

// Scalars are shown with their JSON text, so a string keeps its quotes: "hi" gives string "hi" and
// 3 gives integer `3`, signed or unsigned alike. Arrays and objects are only named.
std::string describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return fmt::format("boolean `{}`", value.get<bool>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return fmt::format("integer `{}`", value.dump());
    case nlohmann::json::value_t::number_float:
      return fmt::format("floating point `{}`", value.dump());
    case nlohmann::json::value_t::string: return fmt::format("string {}", value.dump());
    case nlohmann::json::value_t::array: return "sequence";
    case nlohmann::json::value_t::object: return "map";
    default: return "unexpected value";
  }
}

}  // namespace

std::string invalid_type_message(const nlohmann::json& found, std::string_view expected) {
  return fmt::format("invalid type: {}, expected {}", describe(found), expected);
}

}  // namespace kd
