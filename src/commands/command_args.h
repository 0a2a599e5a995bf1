#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "state/app_handle.h"
#include "util/json_type_message.h"

namespace kd {

// A command's answer: the result value, or the rejection (a plain text from the shell, or an
// error payload object from the body).
using Reply = std::expected<nlohmann::ordered_json, nlohmann::ordered_json>;
using Rejection = std::unexpected<nlohmann::ordered_json>;

// The shell's rejection of an argument it cannot read: "invalid args `key` for command `name`: "
// and the reader's message.
std::string invalid_args_text(std::string_view key, std::string_view command,
                              std::string_view reader_message);

// Reads the inputs of one call, each failure already written as the shell's plain-text rejection.
class CommandArgs {
 public:
  // A reader of one argument value: the value, or the JSON reader's message.
  template <class T>
  using ValueReader = std::function<std::expected<T, std::string>(const nlohmann::json&)>;

  CommandArgs(std::string_view command, const nlohmann::json& args, AppHandle& app)
      : command_(command), args_(args), app_(app) {}

  AppHandle& app() const { return app_; }
  std::string_view command() const { return command_; }

  std::expected<std::shared_ptr<AppState>, nlohmann::ordered_json> state() const;
  std::expected<std::string, nlohmann::ordered_json> text(std::string_view key) const;
  std::expected<std::int64_t, nlohmann::ordered_json> i64(std::string_view key) const;
  std::expected<std::optional<std::int64_t>, nlohmann::ordered_json> optional_i64(
      std::string_view key) const;

  template <class T>
  std::expected<T, nlohmann::ordered_json> value(std::string_view key,
                                                 const ValueReader<T>& read) const {
    const nlohmann::json* found = find(key);
    if (found == nullptr) return Rejection(missing_key(key));
    auto value = read(*found);
    if (!value) return Rejection(invalid(key, value.error()));
    return std::move(*value);
  }

  // Absent and null both read as none.
  template <class T>
  std::expected<std::optional<T>, nlohmann::ordered_json> optional_value(
      std::string_view key, const ValueReader<T>& read) const {
    const nlohmann::json* found = find(key);
    if (found == nullptr || found->is_null()) return std::optional<T>{};
    auto value = read(*found);
    if (!value) return Rejection(invalid(key, value.error()));
    return std::optional<T>(std::move(*value));
  }

 private:
  const nlohmann::json* find(std::string_view key) const;
  std::string missing_key(std::string_view key) const;
  std::string invalid(std::string_view key, std::string_view reader_message) const;

  std::string_view command_;
  const nlohmann::json& args_;
  AppHandle& app_;
};

// Answers for the shapes of results.
inline Reply reject(AppError error) {
  return Rejection(serialize_error_payload(to_error_payload(std::move(error))));
}
inline Reply respond(const Result<void>& outcome) {
  if (!outcome) return reject(outcome.error());
  return nlohmann::ordered_json(nullptr);
}
// A text, a number, a boolean or a list of them.
template <class T>
Reply respond(const Result<T>& outcome) {
  if (!outcome) return reject(outcome.error());
  return nlohmann::ordered_json(*outcome);
}
// A record or a list of records, written by the record's own writer.
template <class T, class Writer>
Reply respond(const Result<T>& outcome, Writer&& write) {
  if (!outcome) return reject(outcome.error());
  return write(*outcome);
}

}  // namespace kd
