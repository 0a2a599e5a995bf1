/*
 * Parses a page's message with strict_json into a PageCall, or into an UnreadableCall that carries
 * the call id whenever one can be found, so the page still gets an answer. A repeated id, cmd or
 * args refuses the whole call, while a key repeated inside an argument only marks the call.
 */
#include "platform/page_call.h"

#include <fmt/format.h>

#include <charconv>

#include "util/json_reader.h"
#include "util/strict_json.h"

namespace kd {

namespace {

// The bridge writes the id first, so a message that cannot be parsed may still be answered.
std::optional<std::uint64_t> leading_id(std::string_view message) {
  // Works on the raw text: "{"id":42,…" yields 42, while a space after the colon, or digits
  // followed by anything but "," or "}", yields no id.
  constexpr std::string_view PREFIX = R"({"id":)";
  if (!message.starts_with(PREFIX)) return std::nullopt;
  message.remove_prefix(PREFIX.size());
  std::uint64_t id = 0;
  auto [end, error] = std::from_chars(message.data(), message.data() + message.size(), id);
  if (error != std::errc() || end == message.data() ||
      (end != message.data() + message.size() && *end != ',' && *end != '}')) {
    return std::nullopt;
  }
  return id;
}

std::unexpected<UnreadableCall> unreadable(std::optional<std::uint64_t> id, std::string reason) {
  return std::unexpected(UnreadableCall{id, fmt::format("unreadable call: {}", reason)});
}

}  // namespace

std::expected<PageCall, UnreadableCall> read_page_call(std::string_view message) {
  auto doc = strict_json::Document::parse(replace_lone_surrogates(message));
  if (!doc) return unreadable(leading_id(message), doc.error());
  const nlohmann::json& parsed = doc->root();
  std::optional<std::uint64_t> id;
  if (parsed.is_object()) {
    // A negative, fractional or textual id counts as none, and such a call is refused without an
    // id.
    if (auto found = parsed.find("id"); found != parsed.end() && found->is_number_unsigned()) {
      id = found->get<std::uint64_t>();
    }
  }
  if (!id) return unreadable(std::nullopt, "no call id");
  for (std::string_view key : {"id", "cmd", "args"}) {
    if (doc->repeats(parsed, key)) return unreadable(id, strict_json::duplicate_field(key));
  }
  auto cmd = parsed.find("cmd");
  if (cmd == parsed.end() || !cmd->is_string()) return unreadable(id, "the command is no text");
  PageCall call{*id, cmd->get<std::string>()};
  // Absent or null args keep the default empty object. Only the first argument with a repeated key
  // is recorded, whether the argument's own name repeats or a key inside its value does.
  if (auto args = parsed.find("args"); args != parsed.end() && !args->is_null()) {
    if (args->is_object()) {
      for (const auto& [argument, value] : args->items()) {
        std::optional<std::string> key;
        if (doc->repeats(*args, argument)) {
          key = argument;
        } else {
          key = doc->first_repeated_key(value);
        }
        if (key) {
          call.repeated = PageCall::RepeatedKey{argument, std::move(*key)};
          break;
        }
      }
    }
    call.args = std::move(doc->release_root()["args"]);
  }
  return call;
}

}  // namespace kd
