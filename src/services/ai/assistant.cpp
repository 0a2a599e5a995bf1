/*
 * Answers a user's question, optionally prefixed with a stored match's data block, and tries a
 * typed profile with a short test prompt. Both paths trim and check their input, then call
 * send_chat_request with the profile and their own token limit. ai_ask refuses betting questions
 * before it loads the saved profile.
 */
#include "services/ai/assistant.h"

#include <fmt/format.h>

#include "services/ai/ai_profile_store.h"
#include "services/ai/betting_guard.h"
#include "services/ai/chat_client.h"
#include "services/ai/match_data_block.h"
#include "util/text.h"
#include "util/utf8.h"

namespace kd {

std::string ask_prompt(std::string_view data_block, std::string_view question) {
  return fmt::format(
      "【本场数据（踢讯用统计模型算得，是你唯一可引用的事实来源）】\n"
      "{}\n\n"
      "【用户问题】\n"
      "{}\n\n"
      "请只依据上面的数据作答：不要编造或改动任何数字；"
      "若某队已赛场次很少，需提示「样本少、参考价值有限」；"
      "仍不得给出任何投注/竞猜建议。",
      data_block, question);
}

Result<std::string> ai_ask(AppState& state, std::string_view question,
                           std::optional<std::int64_t> match_id) {
  const std::string_view trimmed = trim_white_space(question);
  if (trimmed.empty()) return fail(AppError::invalid_input("问题不能为空"));
  // The refusal is returned as a successful answer, not an error, and no request is sent.
  if (asks_about_betting(trimmed)) return std::string(BETTING_REFUSAL);
  const AiProfile profile =
      TRY(require_ai_profile(load_ai_profile(state), AppError::ai_not_configured()));
  std::string prompt(trimmed);
  if (match_id) {
    // Without its data (an unknown id, an unreadable store) the question still goes out alone.
    if (auto block = match_data_block_text(state, *match_id)) prompt = ask_prompt(*block, trimmed);
  }
  return send_chat_request(profile, prompt, ASK_MAX_TOKENS);
}

Result<AiTestResult> test_ai_config(AppState& state, const AiProfile& input) {
  AiProfile working = input;
  working.provider = normalize_provider(input.provider);
  // Only the key falls back to the saved profile; provider, model and base address stay as typed,
  // so an unsaved profile can be tried with the stored key.
  if (trim_white_space(working.api_key).empty()) {
    if (auto saved = load_ai_profile(state)) working.api_key = saved->api_key;
  }
  if (trim_white_space(working.model).empty())
    return fail(AppError::invalid_input("模型名不能为空"));
  if (trim_white_space(working.api_key).empty())
    return fail(AppError::invalid_input("API Key 不能为空"));
  TRY(refuse_url_credentials(working.base_url.value_or("")));
  const std::string reply = TRY(send_chat_request(working, TEST_PROMPT, TEST_MAX_TOKENS));
  return AiTestResult{working.model, take_chars(reply, REPLY_PREVIEW_CHARS)};
}

nlohmann::ordered_json write_ai_test_result(const AiTestResult& result) {
  return {{"model", result.model}, {"replyPreview", result.reply_preview}};
}

}  // namespace kd
