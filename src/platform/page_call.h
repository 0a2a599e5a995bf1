#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kd {

// One call from a page: {"id": n, "cmd": "get_overview" or "group|operation", "args": {…}}.
struct PageCall {
  // A key that an object inside the arguments gives twice, and the argument it sits in; the
  // call is refused with it rather than guessing which value was meant.
  struct RepeatedKey {
    std::string argument;
    std::string key;
  };

  std::uint64_t id = 0;
  std::string cmd;
  nlohmann::json args = nlohmann::json::object();
  std::optional<RepeatedKey> repeated;
};

// A message that is no readable call, with its id when one could be read so that the page still
// gets its answer.
struct UnreadableCall {
  std::optional<std::uint64_t> id;
  std::string reason;
};

// Strings holding half of a UTF-16 pair (as JSON.stringify writes a cut emoji) are read with
// U+FFFD in its place.
std::expected<PageCall, UnreadableCall> read_page_call(std::string_view message);

// Settles one call: resolved with the value when ok, rejected with it otherwise. Called exactly
// once, from any thread.
using PageAnswer = std::function<void(bool ok, nlohmann::ordered_json value)>;

}  // namespace kd
