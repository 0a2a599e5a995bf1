/*
 * Reads a command's arguments from its JSON object and turns each failure into the shell's
 * rejection text. Every typed reader goes through value or optional_value with a per-type reader,
 * so a missing key and an unreadable value are both reported in the same "invalid args" form.
 */
#include "commands/command_args.h"

#include <fmt/format.h>

#include "util/strict_json.h"

namespace kd {

const nlohmann::json* CommandArgs::find(std::string_view key) const {
  // Arguments that are not an object have no keys, so every required key reads as missing.
  if (!args_.is_object()) return nullptr;
  auto it = args_.find(key);
  return it == args_.end() ? nullptr : &*it;
}

std::string CommandArgs::missing_key(std::string_view key) const {
  // A missing key nests two messages. For key matchId on get_match_analysis this gives "invalid
  // args `matchId` for command `get_match_analysis`: command get_match_analysis missing required
  // key matchId".
  return invalid(key, fmt::format("command {} missing required key {}", command_, key));
}

std::string invalid_args_text(std::string_view key, std::string_view command,
                              std::string_view reader_message) {
  return fmt::format("invalid args `{}` for command `{}`: {}", key, command, reader_message);
}

std::string CommandArgs::invalid(std::string_view key, std::string_view reader_message) const {
  return invalid_args_text(key, command_, reader_message);
}

std::expected<std::shared_ptr<AppState>, nlohmann::ordered_json> CommandArgs::state() const {
  auto state = app_.state();
  if (!state) {
    // This rejection is plain text, not an error payload object.
    return Rejection(fmt::format(
        "state not managed for field `state` on command `{}`. You must call `.manage()` before "
        "using this command",
        command_));
  }
  return state;
}

std::expected<std::string, nlohmann::ordered_json> CommandArgs::text(std::string_view key) const {
  return value<std::string>(key,
                            [](const nlohmann::json& v) -> std::expected<std::string, std::string> {
                              // Numbers and other types are not converted; only a JSON string
                              // reads as text.
                              if (!v.is_string())
                                return std::unexpected(invalid_type_message(v, "a string"));
                              return v.get<std::string>();
                            });
}

std::expected<std::int64_t, nlohmann::ordered_json> CommandArgs::i64(std::string_view key) const {
  // Integer parsing and its messages are left to strict_json::i64.
  return value<std::int64_t>(key, strict_json::i64);
}

std::expected<std::optional<std::int64_t>, nlohmann::ordered_json> CommandArgs::optional_i64(
    std::string_view key) const {
  return optional_value<std::int64_t>(key, strict_json::i64);
}

}  // namespace kd
