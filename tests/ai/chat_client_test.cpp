#include "services/ai/chat_client.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

#include "ai/fake_model_server.h"
#include "util/utf8.h"

namespace kd {
namespace {

using namespace std::chrono_literals;
using test::ANTHROPIC_ENDPOINT;
using test::FakeModelServer;
using test::OPENAI_ENDPOINT;

constexpr std::string_view FORMAT_ERROR = "AI 接口返回内容为空或格式异常";

std::string error_message(const Result<std::string>& reply) {
  return reply ? "answered " + *reply
               : std::string(reply.error().code()) + " " + reply.error().message();
}

TEST(ChatClient, SystemPromptIsTheFixedText) {
  EXPECT_EQ(AI_SYSTEM_PROMPT.size(), 536u);
  EXPECT_TRUE(AI_SYSTEM_PROMPT.starts_with("你是「踢讯 Kickdesk」里的足球赛事资讯助手。"));
  EXPECT_TRUE(AI_SYSTEM_PROMPT.ends_with("请用简体中文，简洁、专业地回答。"));
}

TEST(ChatClient, AnthropicRequestBodyAndHeaders) {
  FakeModelServer server;
  const auto reply =
      send_chat_request(server.profile(" Claude ", "  sk-ant-1 \n"), "梅西\"状态\"\\如何\n", 1024);
  ASSERT_TRUE(reply) << error_message(reply);
  EXPECT_EQ(*reply, "你好，我在听。");

  const auto seen = server.requests_to(ANTHROPIC_ENDPOINT);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body,
            R"({"max_tokens":1024,"messages":[{"content":"梅西\"状态\"\\如何\n","role":"user"}],)"
            R"("model":"test-model","stream":false,"system":")" +
                std::string(AI_SYSTEM_PROMPT) + R"("})");
  EXPECT_EQ(seen[0].header("x-api-key"), "sk-ant-1");
  EXPECT_EQ(seen[0].header("anthropic-version"), "2023-06-01");
  EXPECT_EQ(seen[0].header("content-type"), "application/json");
  EXPECT_EQ(seen[0].header("authorization"), "");
}

TEST(ChatClient, OpenAiCompatibleRequestBodyAndHeaders) {
  FakeModelServer server;
  const auto reply = send_chat_request(server.profile("deepseek", " sk-ds-2 "), "问", 64);
  ASSERT_TRUE(reply) << error_message(reply);

  const auto seen = server.requests_to(OPENAI_ENDPOINT);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].body, R"({"max_tokens":64,"messages":[{"content":")" +
                              std::string(AI_SYSTEM_PROMPT) +
                              R"(","role":"system"},{"content":"问","role":"user"}],)"
                              R"("model":"test-model","stream":false})");
  EXPECT_EQ(seen[0].header("authorization"), "Bearer sk-ds-2");
  EXPECT_EQ(seen[0].header("content-type"), "application/json");
  EXPECT_EQ(seen[0].header("x-api-key"), "");
}

TEST(ChatClient, ProviderTextsSelectTheProtocol) {
  const std::pair<std::string, std::string_view> cases[] = {
      {"Claude", ANTHROPIC_ENDPOINT},
      {"  claude-code  ", ANTHROPIC_ENDPOINT},
      {"ANTHROPIC", ANTHROPIC_ENDPOINT},
      {"claude_code", ANTHROPIC_ENDPOINT},
      {"openai", OPENAI_ENDPOINT},
      {"deepseek", OPENAI_ENDPOINT},
      {"", OPENAI_ENDPOINT},
      {"anthropic-ish", OPENAI_ENDPOINT},
  };
  for (const auto& [provider, endpoint] : cases) {
    FakeModelServer server;
    ASSERT_TRUE(send_chat_request(server.profile(provider), "hi", 8)) << provider;
    EXPECT_EQ(server.requests_to(endpoint).size(), 1u) << provider;
  }
}

TEST(ChatClient, UrlOfEachBaseForm) {
  FakeModelServer server;
  const std::string origin = server.url("");
  struct Case {
    std::string provider;
    std::string base;
    std::string path;
  };
  const Case cases[] = {
      {"openai", origin, "/v1/chat/completions"},
      {"openai", origin + "/", "/v1/chat/completions"},
      {"openai", origin + "/v1", "/v1/chat/completions"},
      {"openai", origin + "/v1//", "/v1/chat/completions"},
      {"openai", origin + "/api/paas/v4", "/api/paas/v4/chat/completions"},
      {"openai", origin + "/compatible-mode/v1/chat/completions",
       "/compatible-mode/v1/chat/completions"},
      {"anthropic", origin, "/v1/messages"},
      {"anthropic", origin + "///", "/v1/messages"},
      // A base that already names the version gets it twice.
      {"anthropic", origin + "/v1", "/v1/v1/messages"},
  };
  for (const auto& c : cases) {
    AiProfile profile = server.profile(c.provider);
    profile.base_url = c.base;
    (void)send_chat_request(profile, "hi", 8);
    const auto seen = server.requests();
    ASSERT_FALSE(seen.empty()) << c.base;
    EXPECT_EQ(seen.back().path, c.path) << c.base;
    EXPECT_EQ(build_chat_request(profile, "hi", 8).url, origin + c.path) << c.base;
  }
}

TEST(ChatClient, EmptyOrSlashOnlyBasesUseTheProvidersOrigin) {
  for (std::optional<std::string> base :
       {std::optional<std::string>{}, std::optional<std::string>(""),
        std::optional<std::string>("//")}) {
    AiProfile profile{"openai", base, "m", "k"};
    EXPECT_EQ(build_chat_request(profile, "hi", 8).url,
              "https://api.openai.com/v1/chat/completions");
    profile.provider = "anthropic";
    EXPECT_EQ(build_chat_request(profile, "hi", 8).url, "https://api.anthropic.com/v1/messages");
  }
}

TEST(ChatClient, AHostWithoutSchemeFailsToSend) {
  FakeModelServer server;
  AiProfile profile = server.profile("openai");
  profile.base_url = "127.0.0.1:" + std::to_string(server.port());
  EXPECT_EQ(build_chat_request(profile, "hi", 8).url, *profile.base_url + "/v1/chat/completions");
  const auto reply = send_chat_request(profile, "hi", 8);
  EXPECT_TRUE(error_message(reply).starts_with("INTERNAL 请求 AI 接口失败: "))
      << error_message(reply);
  EXPECT_TRUE(server.requests().empty());
}

TEST(ChatClient, AKeyWithALineBreakFailsToSendAndIsNotQuoted) {
  FakeModelServer server;
  for (std::string provider : {"anthropic", "openai"}) {
    const auto reply = send_chat_request(server.profile(provider, "sk-secret\nX-Evil: 1"), "hi", 8);
    const std::string message = error_message(reply);
    EXPECT_TRUE(message.starts_with("INTERNAL 请求 AI 接口失败: ")) << message;
    EXPECT_EQ(message.find("sk-secret"), std::string::npos) << message;
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST(ChatClient, ARedirectIsNotFollowedWithTheKey) {
  FakeModelServer server;
  FakeModelServer elsewhere;
  server.answer(std::string(OPENAI_ENDPOINT),
                {.status = 307,
                 .content_type = "text/plain",
                 .body = "moved",
                 .headers = {{"Location", elsewhere.url(OPENAI_ENDPOINT)}}});
  EXPECT_EQ(
      error_message(send_chat_request(server.profile("openai", "sk-secret"), "hi", 8)),
      "INTERNAL AI 接口返回 307 Temporary Redirect（请检查 API Key / 模型名 / 接口地址）：moved");
  EXPECT_TRUE(elsewhere.requests().empty());
}

TEST(ChatClient, FailedStatusQuotesTheFirstThreeHundredCharacters) {
  FakeModelServer server;
  std::string body;
  for (int i = 0; i < 1000; ++i) body += i % 2 == 0 ? "错" : "x";
  server.answer(std::string(OPENAI_ENDPOINT),
                {.status = 401, .content_type = "text/plain", .body = body});
  server.answer(std::string(ANTHROPIC_ENDPOINT),
                {.status = 599, .content_type = "text/plain", .body = "short \xff body"});

  EXPECT_EQ(error_message(send_chat_request(server.profile("openai"), "hi", 8)),
            "INTERNAL AI 接口返回 401 Unauthorized（请检查 API Key / 模型名 / 接口地址）：" +
                take_chars(body, 300));
  EXPECT_EQ(take_chars(body, 300).size(), 150u * 3 + 150u);
  // Bytes that are not UTF-8 are replaced; an unknown code has no phrase of its own.
  EXPECT_EQ(error_message(send_chat_request(server.profile("anthropic"), "hi", 8)),
            "INTERNAL AI 接口返回 599 <unknown status code>（请检查 API Key / 模型名 / 接口地址）："
            "short \uFFFD body");
}

TEST(ChatClient, AKeyAFailedReplyQuotesBackIsMaskedWhereThePreviewEnds) {
  constexpr std::string_view KEY = "sk-echoed-5f3a9c71";
  FakeModelServer server;
  // Refusals that echo the request's key header twice: whole, and again where the preview of the
  // body ends, so that a cut copy would show the key's first characters.
  auto echo_headers = [KEY](const test::RecordedRequest& request) {
    const std::string value = request.header("authorization") + request.header("x-api-key");
    std::string body = "echo: " + value + "\n";
    body.resize(295 - (value.size() - KEY.size()), '.');
    body += value;
    return test::CannedResponse{.status = 401, .content_type = "text/plain", .body = body};
  };
  server.handle(std::string(OPENAI_ENDPOINT), echo_headers);
  server.handle(std::string(ANTHROPIC_ENDPOINT), echo_headers);
  for (const char* provider : {"openai", "anthropic"}) {
    SCOPED_TRACE(provider);
    const std::string message =
        error_message(send_chat_request(server.profile(provider, " " + std::string(KEY)), "hi", 8));
    EXPECT_TRUE(message.starts_with("INTERNAL AI 接口返回 401 Unauthorized")) << message;
    EXPECT_EQ(message.find("sk-"), std::string::npos) << message;
    EXPECT_NE(message.find("********"), std::string::npos) << message;
  }
}

// Local gateways take any key, so keys of one character are as ordinary as a provider's own.
const std::string_view KEYS[] = {"1", "e", "a", "sk-proj/5f3a9c71"};

TEST(ChatClient, AReplyThatSucceededIsNeverRewritten) {
  for (std::string_view key : KEYS) {
    for (const char* provider : {"openai", "anthropic"}) {
      SCOPED_TRACE(std::string(provider) + " key " + std::string(key));
      const std::string answer = "巴西 2:1 领先。你的 Key 是 " + std::string(key) + "。";
      FakeModelServer server;
      server.reply_with(answer);
      EXPECT_EQ(
          error_message(send_chat_request(server.profile(provider, std::string(key)), "hi", 8)),
          "answered " + answer);
    }
  }
}

// Every character as a JSON \u escape, a character outside the BMP as its surrogate pair.
std::string unicode_escaped(std::string_view text, std::string_view hex_format) {
  std::string out;
  while (auto c = first_char(text)) {
    std::vector<char32_t> units = {c->code_point};
    if (c->code_point > 0xFFFF) {
      const char32_t v = c->code_point - 0x10000;
      units = {0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF)};
    }
    for (char32_t unit : units)
      out += "\\u" + fmt::format(fmt::runtime(hex_format), static_cast<std::uint32_t>(unit));
    text.remove_prefix(c->length);
  }
  return out;
}

// The key as a JSON writer that escapes "/" puts it inside a string.
std::string json_string_content(std::string_view key) {
  const std::string quoted = nlohmann::json(key).dump();
  std::string out;
  for (char c : std::string_view(quoted).substr(1, quoted.size() - 2)) {
    out += c == '/' ? std::string("\\/") : std::string(1, c);
  }
  return out;
}

// Both providers, answered `body` with a 401, fail with the refusal showing `shown`.
void expect_refusal_shows(std::string_view key, const std::string& body, const std::string& shown) {
  for (const char* provider : {"openai", "anthropic"}) {
    SCOPED_TRACE(std::string(provider) + " key " + std::string(key) + " body " + body);
    FakeModelServer server;
    for (auto endpoint : {OPENAI_ENDPOINT, ANTHROPIC_ENDPOINT}) {
      server.answer(std::string(endpoint),
                    {.status = 401, .content_type = "application/json", .body = body});
    }
    EXPECT_EQ(
        error_message(send_chat_request(server.profile(provider, std::string(key)), "hi", 8)),
        "INTERNAL AI 接口返回 401 Unauthorized（请检查 API Key / 模型名 / 接口地址）：" + shown);
  }
}

TEST(ChatClient, AFailedReplyShowsNoSpellingOfTheKey) {
  std::vector<std::string_view> keys(std::begin(KEYS), std::end(KEYS));
  keys.push_back("sk-\"密\\钥\"🔑");
  for (std::string_view key : keys) {
    const std::string first(key.substr(0, first_char(key)->length));
    const std::string spellings[] = {
        std::string(key),
        json_string_content(key),
        unicode_escaped(key, "{:04X}"),
        unicode_escaped(key, "{:04x}"),
        unicode_escaped(first, "{:04x}") + std::string(key.substr(first.size())),
    };
    std::string body;
    std::string shown;
    for (const auto& spelling : spellings) {
      body += "[" + spelling + "]";
      shown += "[********]";
    }
    expect_refusal_shows(key, body, shown);
  }
}

// A copy of the key is masked where it stands apart, not where its letters or digits belong to a
// longer word: the refusal of a short key keeps its words whole, and a long one is still masked
// however it is written. A JSON escape is read as the one character it stands for.
TEST(ChatClient, AFailedReplyMasksTheKeyOnlyWhereItStandsApart) {
  constexpr std::string_view REFUSAL =
      R"({{"error": {{"code": 401, "message": "Incorrect API key provided: {}.\nYou can find )"
      R"(your API key at https://platform.openai.com/account/api-keys.", "type": )"
      R"("invalid_request_error", "param": null}}}})";
  constexpr std::string_view LONG_KEY = "sk-proj/5f3a9c71";
  struct Case {
    std::string_view key;
    std::string written;  // the key as the refusal quotes it
    std::string shown;
  };
  const Case cases[] = {
      {"e", "e", "********"},
      {"a", "a", "********"},
      {"err", "err", "********"},
      {"1", "1", "********"},
      {"n", "n", "********"},
      {"e", "\\u0065", "********"},
      {"e", "\\ne\\n", "\\n********\\n"},
      {LONG_KEY, std::string(LONG_KEY), "********"},
      {LONG_KEY, json_string_content(LONG_KEY), "********"},
      {LONG_KEY, unicode_escaped(LONG_KEY, "{:04x}"), "********"},
      {LONG_KEY, "\\u0022" + std::string(LONG_KEY) + "\\u0022", "\\u0022********\\u0022"},
      {LONG_KEY, "key=" + std::string(LONG_KEY) + "&", "key=********&"},
  };
  for (const Case& c : cases) {
    const std::string body = fmt::format(fmt::runtime(REFUSAL), c.written);
    ASSERT_LE(count_chars(body), ERROR_BODY_PREVIEW_CHARS) << body;
    expect_refusal_shows(c.key, body, fmt::format(fmt::runtime(REFUSAL), c.shown));
  }
}

// Every byte of the text as a percent escape.
std::string percent_encoded(std::string_view text, std::string_view hex_format) {
  std::string out;
  for (char c : text) {
    out += "%" + fmt::format(fmt::runtime(hex_format), static_cast<unsigned char>(c));
  }
  return out;
}

// A key longer than the few letters that make words of a refusal is masked in every copy, glued
// to other text or not: after a word, inside a URL or a query, percent-encoded in either case,
// spelled with JSON escapes, at the body's own ends and where the quoted part of the body ends.
// A short key in a URL or a query is read as the query reads it, a percent escape as the one
// character it stands for.
TEST(ChatClient, AFailedReplyMasksAKeyGluedToOtherTextOrPercentEncoded) {
  constexpr std::string_view REFUSAL =
      R"({{"error": {{"code": 401, "message": "Unauthorized request to )"
      R"(https://gateway.example/v1/chat/completions?{}", "type": "invalid_request_error"}}}})";
  const std::string key = "sk-proj-abc123XYZ";
  const std::string slash_key = "sk-proj/5f3a9c71";
  const std::string base64_key = "sk-ant+5f3a/9c71==";
  const std::string spaced_key = "sk proj 5f3a9c71";
  const std::string unicode_key = "sk-\"密\\钥\"🔑";
  struct Case {
    std::string key;
    std::string written;  // the key as the refusal quotes it
    std::string shown;
  };
  const Case cases[] = {
      {key, "Bearer%20" + key, "Bearer%20********"},
      {key, "key%3D" + key + "%26", "key%3D********%26"},
      {key, "key%3d" + key + "%26x", "key%3d********%26x"},
      {key, "token=" + key + "abc", "token=********abc"},
      {key, "x" + key, "x********"},
      {key, key + "_2", "********_2"},
      {key, "abc" + key + "def", "abc********def"},
      {key, key + key, "****************"},
      {key, key + "&x" + key + "1", "********&x********1"},
      {key, "sk%2Dproj%2dabc123XYZ", "********"},
      {key, "Bearer%20" + percent_encoded(key, "{:02X}"), "Bearer%20********"},
      {key, "q=" + percent_encoded(key, "{:02x}") + "&", "q=********&"},
      {key, "x" + unicode_escaped(key, "{:04X}") + "y", "x********y"},
      {key, "x\\u0073" + key.substr(1) + "1", "x********1"},
      {slash_key, "Bearer%20sk-proj%2F5f3a9c71", "Bearer%20********"},
      {slash_key, "key%3Dsk-proj%2f5f3a9c71%26", "key%3D********%26"},
      {slash_key, "path" + json_string_content(slash_key) + "v1", "path********v1"},
      {base64_key, "key=sk-ant%2B5f3a%2F9c71%3D%3D&x", "key=********&x"},
      {spaced_key, "key=sk+proj%205f3a9c71&", "key=********&"},
      {unicode_key, "q=" + percent_encoded(unicode_key, "{:02x}") + "&", "q=********&"},
      {unicode_key, "q=sk-%22%E5%af%86%5C%E9%92%A5%22%F0%9F%94%91x", "q=********x"},
      // Four characters are past the few letters of a word.
      {"sk-1", "token=sk-1abc", "token=********abc"},
      // The letter of an escape may begin a copy that the page shows.
      {"nvapi-5f3a9c71", "\\nvapi-5f3a9c71", "\\********"},
      {"e", "Bearer%20e%26", "Bearer%20********%26"},
      {"err", "key=%65%72r&", "key=********&"},
  };
  for (const Case& c : cases) {
    const std::string refusal = fmt::format(fmt::runtime(REFUSAL), c.written);
    ASSERT_LE(count_chars(refusal), ERROR_BODY_PREVIEW_CHARS) << refusal;
    // The quoted part of the body ends in the middle of the written key.
    const std::string padding(ERROR_BODY_PREVIEW_CHARS - count_chars(c.written) / 2, '.');
    const std::pair<std::string, std::string> bodies[] = {
        {refusal, fmt::format(fmt::runtime(REFUSAL), c.shown)},
        {c.written, c.shown},
        {padding + c.written + "\"}",
         take_chars(padding + c.shown + "\"}", ERROR_BODY_PREVIEW_CHARS)},
    };
    for (const auto& [body, shown] : bodies) expect_refusal_shows(c.key, body, shown);
  }
}

TEST(ChatClient, RepliesPastTheirLimitAreNotRead) {
  FakeModelServer server;
  server.answer(std::string(OPENAI_ENDPOINT),
                {.body = R"({"choices":[{"message":{"content":")" +
                         std::string(AI_REPLY_MAX_BYTES, 'a') + R"("}}]})"});
  EXPECT_EQ(error_message(send_chat_request(server.profile("openai"), "hi", 8)),
            "INTERNAL 读取 AI 响应失败: the body is larger than 8 MiB");
}

TEST(ChatClient, RepliesThatAreNotTheProtocolsShape) {
  struct Case {
    std::string provider;
    std::string content_type;
    std::string body;
    std::string expected;
  };
  const std::string format_error = "INTERNAL " + std::string(FORMAT_ERROR);
  const Case cases[] = {
      // Not JSON: a short reason with its place, none of the parser's internals.
      {"openai", "text/html", "<html><body>gateway</body></html>",
       "JSON_ERROR JSON 解析错误: unexpected character '<' at line 1 column 1"},
      {"openai", "application/octet-stream", "\xff\xfe{}",
       "JSON_ERROR JSON 解析错误: unexpected character U+FFFD at line 1 column 1"},
      {"openai", "application/json", "{\"choices\":\n [1,,2]}",
       "JSON_ERROR JSON 解析错误: unexpected character ',' at line 2 column 5"},
      {"openai", "application/json", R"({"choices":[)",
       "JSON_ERROR JSON 解析错误: unexpected end of input at line 1 column 13"},
      {"openai", "application/json", std::string(100000, '[') + std::string(100000, ']'),
       "JSON_ERROR JSON 解析错误: nesting deeper than 256 levels at line 1 column 257"},
      {"openai", "application/json", R"({"choices":[{"message":{"content":" \n\u3000 "}}]})",
       format_error},
      {"openai", "application/json", R"({"choices":[]})", format_error},
      {"openai", "application/json", R"({"choices":[{"message":{"content":null}}]})", format_error},
      {"openai", "application/json", R"([1,2])", format_error},
      {"anthropic", "application/json", R"({"content":[{"type":"tool_use"},{"text":"later"}]})",
       format_error},
      {"anthropic", "application/json", R"({"content":[{"text":7}]})", format_error},
      {"anthropic", "application/json", R"({"content":{"text":"not a list"}})", format_error},
  };
  for (const auto& c : cases) {
    FakeModelServer server;
    server.answer(std::string(c.provider == "openai" ? OPENAI_ENDPOINT : ANTHROPIC_ENDPOINT),
                  {.content_type = c.content_type, .body = c.body});
    const std::string message =
        error_message(send_chat_request(server.profile(c.provider), "hi", 8));
    EXPECT_EQ(message, c.expected) << c.body.substr(0, 80);
  }
}

TEST(ChatClient, ReplyIsTrimmed) {
  FakeModelServer server;
  server.reply_with("\n  阿根廷近况不错。 \u3000\n");
  EXPECT_EQ(error_message(send_chat_request(server.profile("openai"), "hi", 8)),
            "answered 阿根廷近况不错。");
}

TEST(ChatClient, TimeoutAndRefusedConnectionFailToSend) {
  FakeModelServer server;
  server.answer(std::string(OPENAI_ENDPOINT), {.body = "{}", .delay = 30s});
  const auto started = std::chrono::steady_clock::now();
  const std::string message =
      error_message(send_chat_request(server.profile("openai"), "hi", 8, 1s));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_TRUE(message.starts_with("INTERNAL 请求 AI 接口失败: ")) << message;

  AiProfile nobody = server.profile("openai");
  nobody.base_url = "http://127.0.0.1:1";
  const std::string refused = error_message(send_chat_request(nobody, "hi", 8));
  EXPECT_TRUE(refused.starts_with("INTERNAL 请求 AI 接口失败: ")) << refused;
}

}  // namespace
}  // namespace kd
