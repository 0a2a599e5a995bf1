/*
 * Turns a profile and a prompt into one chat request for either the Anthropic messages protocol or
 * an OpenAI-compatible chat-completions one, sends it, and pulls out the reply text.
 * build_chat_request picks URL, headers and body by the normalized provider; send_chat_request
 * adds the timeout, refuses a URL without a scheme and sends; read_ai_response checks the body and
 * status and parses JSON; reply_member then finds the text by the same provider choice. The
 * trimmed API key is used both in the headers and for masking it in error text.
 */
#include "services/ai/chat_client.h"

#include <fmt/format.h>

#include "net/http_status.h"
#include "services/ai/key_mask.h"
#include "util/json_reader.h"
#include "util/text.h"
#include "util/utf8.h"

namespace kd {

namespace {

constexpr std::string_view ANTHROPIC_PATH = "/v1/messages";
constexpr std::string_view CHAT_COMPLETIONS_PATH = "/chat/completions";
constexpr std::string_view VERSIONED_CHAT_COMPLETIONS_PATH = "/v1/chat/completions";
constexpr std::string_view EMPTY_REPLY_TEXT = "AI 接口返回内容为空或格式异常";

bool is_anthropic(const AiProfile& profile) {
  return normalize_provider(profile.provider) == PROVIDER_ANTHROPIC;
}

// A base of scheme and host alone gets the version segment; one with any path is taken to
// carry its own.
std::string openai_url(const std::string& base) {
  if (base.ends_with(CHAT_COMPLETIONS_PATH)) return base;
  const auto scheme_end = base.find("://");
  const std::string_view after_scheme = scheme_end == std::string::npos
                                            ? std::string_view(base)
                                            : std::string_view(base).substr(scheme_end + 3);
  if (after_scheme.find('/') != std::string_view::npos) {
    return base + std::string(CHAT_COMPLETIONS_PATH);
  }
  return base + std::string(VERSIONED_CHAT_COMPLETIONS_PATH);
}

// Keys come out in byte order, as the protocols' examples write them.
std::string anthropic_body(const AiProfile& profile, std::string_view prompt,
                           std::uint32_t max_tokens) {
  nlohmann::json body = {
      {"max_tokens", max_tokens},
      {"messages", nlohmann::json::array({{{"content", prompt}, {"role", "user"}}})},
      {"model", profile.model},
      {"stream", false},
      {"system", AI_SYSTEM_PROMPT},
  };
  // error_handler_t::replace turns invalid UTF-8 in the prompt or model into replacement
  // characters instead of throwing.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string openai_body(const AiProfile& profile, std::string_view prompt,
                        std::uint32_t max_tokens) {
  // Here the system prompt is the first message, with role system, where the Anthropic body
  // carries it in its own member.
  nlohmann::json body = {
      {"max_tokens", max_tokens},
      {"messages", nlohmann::json::array({{{"content", AI_SYSTEM_PROMPT}, {"role", "system"}},
                                          {{"content", prompt}, {"role", "user"}}})},
      {"model", profile.model},
      {"stream", false},
  };
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string status_text(long status) {
  const std::string_view phrase = http::reason_phrase(status);
  // The code is padded to three digits, so a status of 0 prints as "000"; a code with an empty
  // phrase gets "<unknown status code>".
  return fmt::format("{:03} {}", status, phrase.empty() ? "<unknown status code>" : phrase);
}

// The reply text of either protocol, none when a member is missing or of another kind.
const nlohmann::json* reply_member(const nlohmann::json& reply, bool anthropic) {
  if (!reply.is_object()) return nullptr;
  if (anthropic) {
    auto content = reply.find("content");
    if (content == reply.end() || !content->is_array() || content->empty()) return nullptr;
    // Only the first content block is read; its text member is returned whatever its kind, and the
    // caller checks that it is a string.
    const auto& first = content->front();
    if (!first.is_object()) return nullptr;
    auto text = first.find("text");
    return text != first.end() ? &*text : nullptr;
  }
  auto choices = reply.find("choices");
  if (choices == reply.end() || !choices->is_array() || choices->empty()) return nullptr;
  const auto& first = choices->front();
  if (!first.is_object()) return nullptr;
  auto message = first.find("message");
  if (message == first.end() || !message->is_object()) return nullptr;
  auto content = message->find("content");
  return content != message->end() ? &*content : nullptr;
}

}  // namespace

std::string resolve_base_url(const AiProfile& profile, std::string_view default_base) {
  if (profile.base_url) {
    std::string_view base = *profile.base_url;
    while (base.ends_with('/')) base.remove_suffix(1);
    if (!base.empty()) return std::string(base);
  }
  return std::string(default_base);
}

http::Request build_chat_request(const AiProfile& profile, std::string_view prompt,
                                 std::uint32_t max_tokens) {
  const std::string api_key(trim_white_space(profile.api_key));
  http::Request request;
  request.method = "POST";
  // The key goes to the configured host only; a redirect is answered as a failed status.
  request.follow_redirects = false;
  request.max_body_bytes = AI_REPLY_MAX_BYTES;
  if (is_anthropic(profile)) {
    request.url =
        resolve_base_url(profile, ANTHROPIC_DEFAULT_BASE_URL) + std::string(ANTHROPIC_PATH);
    request.headers = {{"x-api-key", api_key},
                       {"anthropic-version", std::string(ANTHROPIC_VERSION)},
                       {"content-type", "application/json"}};
    request.body = anthropic_body(profile, prompt, max_tokens);
  } else {
    request.url = openai_url(resolve_base_url(profile, OPENAI_DEFAULT_BASE_URL));
    request.headers = {{"authorization", "Bearer " + api_key},
                       {"content-type", "application/json"}};
    request.body = openai_body(profile, prompt, max_tokens);
  }
  return request;
}

Result<nlohmann::json> read_ai_response(const http::Response& response, std::string_view api_key) {
  // A failure while reading the body is reported before the status is looked at.
  if (!response.body_error.empty()) {
    return fail(AppError::custom(fmt::format("读取 AI 响应失败: {}", response.body_error)));
  }
  const std::string body = to_utf8_lossy(response.body);
  // Any status outside 200 to 299 fails here, 3xx included.
  if (response.status < 200 || response.status > 299) {
    // A server that quotes the request back (a refusal that echoes its headers, say) would put
    // the key into the text the page shows.
    return fail(AppError::custom(fmt::format(
        "AI 接口返回 {}（请检查 API Key / 模型名 / 接口地址）：{}", status_text(response.status),
        mask_key(body, api_key, ERROR_BODY_PREVIEW_CHARS))));
  }
  auto reply = read_json(body);
  // A 2xx body that is not JSON fails as a JSON error, not with the empty-reply message.
  if (!reply) return fail(AppError::json(std::move(reply).error()));
  return std::move(*reply);
}

Result<std::string> send_chat_request(const AiProfile& profile, std::string_view prompt,
                                      std::uint32_t max_tokens, std::chrono::milliseconds timeout) {
  http::Request request = build_chat_request(profile, prompt, max_tokens);
  request.timeout = timeout;
  // The HTTP library would guess a scheme for "host:port"; an address without one is refused.
  if (request.url.find("://") == std::string::npos) {
    return fail(AppError::custom("请求 AI 接口失败: relative URL without a base"));
  }
  auto response = http::send(request);
  if (!response) {
    return fail(AppError::custom(response.error().shown_as("请求 AI 接口失败")));
  }
  // The key is trimmed as build_chat_request trimmed it, so the masked text matches what was sent.
  const nlohmann::json reply = TRY(read_ai_response(*response, trim_white_space(profile.api_key)));
  const nlohmann::json* member = reply_member(reply, is_anthropic(profile));
  // A missing member, or content that is null or not a string, gives the same empty-reply error as
  // blank text.
  if (member == nullptr || !member->is_string())
    return fail(AppError::custom(std::string(EMPTY_REPLY_TEXT)));
  const std::string_view text = trim_white_space(member->get_ref<const std::string&>());
  if (text.empty()) return fail(AppError::custom(std::string(EMPTY_REPLY_TEXT)));
  return std::string(text);
}

}  // namespace kd
