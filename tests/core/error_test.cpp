/*
 * Checks that each AppError kind maps to a fixed payload code and to a display text that puts a
 * kind label before its detail. Only the database, JSON and IO kinds carry a source. The payload
 * serializes as an ordered object with code before message.
 */
#include "core/error.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

struct PayloadCase {
  AppError error;
  std::string code;
  std::string message;
  bool has_source;
};

// Each case holds the expected code, display text and source flag. Custom errors map to INTERNAL
// with their text unchanged, even when the text is empty, while not_found and invalid_input add a
// prefix.
TEST(AppError, PayloadCodesAndDisplayTexts) {
  const PayloadCase cases[] = {
      {AppError::not_found("配置项 'theme' 不存在"), "NOT_FOUND", "未找到: 配置项 'theme' 不存在",
       false},
      {AppError::invalid_input("配置键不能为空"), "INVALID_INPUT", "参数无效: 配置键不能为空",
       false},
      {AppError::custom(std::string(POISONED_LOCK_TEXT)), "INTERNAL",
       std::string(POISONED_LOCK_TEXT), false},
      {AppError::custom(""), "INTERNAL", "", false},
      {AppError::ai_not_configured(), "AI_NOT_CONFIGURED",
       "尚未配置 AI 模型，请先在「AI 分析」页配置模型与 API Key", false},
      {AppError::database("database is locked"), "DATABASE_ERROR", "数据库错误: database is locked",
       true},
      {AppError::json("expected value at line 1 column 1"), "JSON_ERROR",
       "JSON 解析错误: expected value at line 1 column 1", true},
      {AppError::io("No such file or directory (os error 2)"), "IO_ERROR",
       "IO 错误: No such file or directory (os error 2)", true},
  };
  for (const auto& c : cases) {
    // The debug text labels each case in the failure output, so a broken row can be told from the
    // others.
    SCOPED_TRACE(c.error.debug());
    EXPECT_EQ(c.error.source().has_value(), c.has_source);
    auto payload = to_error_payload(c.error);
    EXPECT_EQ(payload.code, c.code);
    EXPECT_EQ(payload.message, c.message);
    // Comparing dumped strings instead of json values also checks key order: ordered_json keeps
    // insertion order, so code must come before message.
    EXPECT_EQ(serialize_error_payload(payload).dump(),
              nlohmann::ordered_json({{"code", c.code}, {"message", c.message}}).dump());
  }
}

// The debug text is the kind name, followed by the quoted detail in parentheses only for kinds
// that carry one.
TEST(AppError, DebugTextNamesTheKind) {
  EXPECT_EQ(AppError::not_found("x").debug(), "NotFound(\"x\")");
  EXPECT_EQ(AppError::ai_not_configured().debug(), "AiNotConfigured");
}

}  // namespace
}  // namespace kd
