#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace kd {

enum class ErrorKind { Io, Database, Json, NotFound, InvalidInput, AiNotConfigured, Custom };

// The one error value of every fallible back-end operation. Io, Database and Json wrap the
// lower layer's own text; NotFound, InvalidInput and Custom carry a message.
class AppError {
 public:
  static AppError io(std::string own_text) { return {ErrorKind::Io, std::move(own_text)}; }
  static AppError database(std::string own_text) {
    return {ErrorKind::Database, std::move(own_text)};
  }
  static AppError json(std::string own_text) { return {ErrorKind::Json, std::move(own_text)}; }
  static AppError not_found(std::string message) {
    return {ErrorKind::NotFound, std::move(message)};
  }
  static AppError invalid_input(std::string message) {
    return {ErrorKind::InvalidInput, std::move(message)};
  }
  static AppError ai_not_configured() { return {ErrorKind::AiNotConfigured, {}}; }
  static AppError custom(std::string message) { return {ErrorKind::Custom, std::move(message)}; }

  ErrorKind kind() const { return kind_; }
  // "IO_ERROR", "DATABASE_ERROR", …; Custom answers "INTERNAL".
  std::string_view code() const;
  // The text the user sees: the kind's prefix and the carried text.
  std::string message() const;
  // For diagnosis only: the kind's name and its content, e.g. NotFound("…").
  std::string debug() const;
  // The wrapped lower-layer text of Io, Database and Json; none for the other kinds.
  std::optional<std::string> source() const;

  bool operator==(const AppError&) const = default;

 private:
  AppError(ErrorKind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
  ErrorKind kind_;
  std::string text_;
};

struct ErrorPayload {
  std::string code;
  std::string message;
};

ErrorPayload to_error_payload(AppError error);
nlohmann::ordered_json serialize_error_payload(const ErrorPayload& payload);

inline constexpr std::string_view POISONED_LOCK_TEXT = "poisoned lock: another task failed inside";

template <class T>
using Result = std::expected<T, AppError>;

inline std::unexpected<AppError> fail(AppError error) { return std::unexpected(std::move(error)); }

}  // namespace kd

// Evaluates a Result-returning expression; on error returns the error from the enclosing
// function, otherwise yields the value.
#define TRY(expr)                                                                   \
  ({                                                                                \
    auto&& kd_try_result_ = (expr);                                                 \
    if (!kd_try_result_) return std::unexpected(std::move(kd_try_result_).error()); \
    std::move(kd_try_result_).value();                                              \
  })
