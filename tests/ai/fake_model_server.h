#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "services/ai/ai_profile.h"
#include "support/loopback_server.h"

namespace kd::test {

inline constexpr std::string_view ANTHROPIC_ENDPOINT = "/v1/messages";
inline constexpr std::string_view OPENAI_ENDPOINT = "/v1/chat/completions";

// A language-model service on loopback: one endpoint per protocol, each request recorded.
class FakeModelServer : public LoopbackServer {
 public:
  FakeModelServer() { reply_with("你好，我在听。"); }

  // Both endpoints answer 200 with this reply text in their protocol's shape.
  void reply_with(std::string_view text) {
    answer(std::string(ANTHROPIC_ENDPOINT),
           {.body = nlohmann::json{{"content", {{{"type", "text"}, {"text", text}}}}}.dump()});
    answer(std::string(OPENAI_ENDPOINT),
           {.body = nlohmann::json{{"choices",
                                    {{{"message", {{"role", "assistant"}, {"content", text}}}}}}}
                        .dump()});
  }

  // A profile of the provider aimed at this server.
  AiProfile profile(std::string provider, std::string api_key = "sk-test") const {
    return {std::move(provider), url(""), "test-model", std::move(api_key)};
  }
};

}  // namespace kd::test
