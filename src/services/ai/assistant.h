#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "services/ai/ai_profile.h"
#include "state/app_state.h"

namespace kd {

inline constexpr std::uint32_t ASK_MAX_TOKENS = 1024;
inline constexpr std::string_view TEST_PROMPT = "回一句话证明你在听（中文，不超过 15 字）。";
inline constexpr std::uint32_t TEST_MAX_TOKENS = 64;
inline constexpr std::size_t REPLY_PREVIEW_CHARS = 60;

// The question with the match's data block in front of it, so the service answers from the
// system's own numbers.
std::string ask_prompt(std::string_view data_block, std::string_view question);

// Answers a free question, about one stored match when an id is given. Betting questions are
// refused here, before any profile is read or anything is sent.
Result<std::string> ai_ask(AppState& state, std::string_view question,
                           std::optional<std::int64_t> match_id);

struct AiTestResult {
  std::string model;
  std::string reply_preview;
};

// Tries a profile the user has typed, with the saved key when the typed one is blank. Nothing is
// saved.
Result<AiTestResult> test_ai_config(AppState& state, const AiProfile& input);

nlohmann::ordered_json write_ai_test_result(const AiTestResult& result);

}  // namespace kd
