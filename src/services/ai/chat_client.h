#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/error.h"
#include "net/http_client.h"
#include "services/ai/ai_profile.h"

namespace kd {

inline constexpr std::string_view AI_SYSTEM_PROMPT =
    "你是「踢讯 Kickdesk」里的足球赛事资讯助手。你只解读公开赛事资讯："
    "球队近期状态、数据对比、战术风格、历史交锋、阵容伤停等。"
    "🔴 红线：绝不提供任何投注、竞猜、赔率、盘口、让球、大小球，"
    "或「该买谁/买哪个/怎么押/能不能赢钱」等博彩相关建议；"
    "遇到此类问题，请礼貌拒绝并把话题引导回赛事资讯本身。"
    "不要编造不存在的数据；不确定就如实说不确定。请用简体中文，"
    "简洁、专业地回答。";

// From connecting until the whole reply has been read.
inline constexpr std::chrono::seconds AI_HTTP_TIMEOUT{60};
inline constexpr std::size_t ERROR_BODY_PREVIEW_CHARS = 300;
// Replies are a few kilobytes; anything past this is no reply to read.
inline constexpr std::size_t AI_REPLY_MAX_BYTES = std::size_t{8} << 20;
inline constexpr std::string_view ANTHROPIC_DEFAULT_BASE_URL = "https://api.anthropic.com";
inline constexpr std::string_view OPENAI_DEFAULT_BASE_URL = "https://api.openai.com";
inline constexpr std::string_view ANTHROPIC_VERSION = "2023-06-01";

// The profile's base address without its trailing slashes, else the default.
std::string resolve_base_url(const AiProfile& profile, std::string_view default_base);

// The request for the profile's protocol: URL, headers and the compact body.
http::Request build_chat_request(const AiProfile& profile, std::string_view prompt,
                                 std::uint32_t max_tokens);

// The JSON of a successful reply, read as it came; a failed status quotes the start of its body
// with every copy of the key masked.
Result<nlohmann::json> read_ai_response(const http::Response& response, std::string_view api_key);

// Sends one prompt and answers the trimmed reply text. Nothing is retried or logged.
Result<std::string> send_chat_request(const AiProfile& profile, std::string_view prompt,
                                      std::uint32_t max_tokens,
                                      std::chrono::milliseconds timeout = AI_HTTP_TIMEOUT);

}  // namespace kd
