/*
 * Renders an AppError as a stable code, a user-facing message, a debug form and, for lower-layer
 * kinds, the wrapped text. It also packs the code and message into the JSON error payload.
 */
#include "core/error.h"

#include <fmt/format.h>

namespace kd {

std::string_view AppError::code() const {
  switch (kind_) {
    case ErrorKind::Io: return "IO_ERROR";
    case ErrorKind::Database: return "DATABASE_ERROR";
    case ErrorKind::Json: return "JSON_ERROR";
    case ErrorKind::NotFound: return "NOT_FOUND";
    case ErrorKind::InvalidInput: return "INVALID_INPUT";
    case ErrorKind::AiNotConfigured: return "AI_NOT_CONFIGURED";
    case ErrorKind::Custom: return "INTERNAL";
  }
  // Reached only for a kind value outside the enumerators.
  std::abort();
}

std::string AppError::message() const {
  switch (kind_) {
    case ErrorKind::Io: return "IO 错误: " + text_;
    case ErrorKind::Database: return "数据库错误: " + text_;
    case ErrorKind::Json: return "JSON 解析错误: " + text_;
    case ErrorKind::NotFound: return "未找到: " + text_;
    case ErrorKind::InvalidInput: return "参数无效: " + text_;
    case ErrorKind::AiNotConfigured:
      // This kind ignores the text: a fixed message asks the user to configure the model and API
      // key on the AI analysis page.
      return "尚未配置 AI 模型，请先在「AI 分析」页配置模型与 API Key";
    case ErrorKind::Custom: return text_;
  }
  std::abort();
}

std::string AppError::debug() const {
  switch (kind_) {
    // {:?} quotes and escapes the text, so a text a"b shows as Io("a\"b").
    case ErrorKind::Io: return fmt::format("Io({:?})", text_);
    case ErrorKind::Database: return fmt::format("Database({:?})", text_);
    case ErrorKind::Json: return fmt::format("Json({:?})", text_);
    case ErrorKind::NotFound: return fmt::format("NotFound({:?})", text_);
    case ErrorKind::InvalidInput: return fmt::format("InvalidInput({:?})", text_);
    case ErrorKind::AiNotConfigured: return "AiNotConfigured";
    case ErrorKind::Custom: return fmt::format("Custom({:?})", text_);
  }
  std::abort();
}

std::optional<std::string> AppError::source() const {
  switch (kind_) {
    case ErrorKind::Io:
    case ErrorKind::Database:
    case ErrorKind::Json: return text_;
    default: return std::nullopt;
  }
}

ErrorPayload to_error_payload(AppError error) {
  return {std::string(error.code()), error.message()};
}

nlohmann::ordered_json serialize_error_payload(const ErrorPayload& payload) {
  // ordered_json keeps code before message in the serialised object.
  nlohmann::ordered_json object;
  object["code"] = payload.code;
  object["message"] = payload.message;
  return object;
}

}  // namespace kd
