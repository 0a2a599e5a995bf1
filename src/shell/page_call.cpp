/*
 * Parses one page message into a PageCall, or into nothing when it lacks the required fields.
 */
#include "shell/page_call.h"

namespace kd {

std::optional<PageCall> read_page_call(std::string_view message) {
  // Parsing without exceptions turns malformed text into a discarded value, which is not an object
  // and so gives none.
  auto parsed = nlohmann::json::parse(message, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  auto id = parsed.find("id");
  auto cmd = parsed.find("cmd");
  // A negative, fractional or text id is rejected.
  if (id == parsed.end() || !id->is_number_unsigned() || cmd == parsed.end() || !cmd->is_string()) {
    return std::nullopt;
  }
  PageCall call{id->get<std::uint64_t>(), cmd->get<std::string>()};
  // A missing or null args keeps the default empty object; any other JSON value, an array
  // included, is taken as it is.
  if (auto args = parsed.find("args"); args != parsed.end() && !args->is_null()) {
    call.args = std::move(*args);
  }
  return call;
}

}  // namespace kd
