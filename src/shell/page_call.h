#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

// One call from a page: {"id": n, "cmd": "get_overview" or "group|operation", "args": {…}}.
struct PageCall {
  std::uint64_t id = 0;
  std::string cmd;
  nlohmann::json args = nlohmann::json::object();
};

// None when the message is not such a call (it then cannot be answered either).
std::optional<PageCall> read_page_call(std::string_view message);

// Settles one call: resolved with the value when ok, rejected with it otherwise. Called exactly
// once, from any thread.
using PageAnswer = std::function<void(bool ok, nlohmann::ordered_json value)>;

}  // namespace kd
