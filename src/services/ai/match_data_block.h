#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "models/match.h"
#include "services/analysis/match_analysis.h"
#include "state/app_state.h"

namespace kd {

inline constexpr std::string_view DATA_BLOCK_NOTE =
    "以上胜负概率由 Elo 评分模型(确定性、非 AI、非赔率)推导，仅供资讯参考；本软件无竞猜功能。";

// The assistant's name of a stage key; any other text unchanged.
std::string_view stage_name(std::string_view stage);

// The side's five newest counted results, newest first, as "胜 2-1 墨西哥".
std::vector<std::string> list_recent_results(const std::vector<Match>& matches,
                                             std::string_view code);

// The system's own numbers on the match, with Chinese keys, for the assistant to answer from.
nlohmann::json build_prompt_data_block(const MatchAnalysis& analysis, const Match& match,
                                       const std::vector<Match>& matches);

// The block of a stored match as indented text.
Result<std::string> match_data_block_text(AppState& state, std::int64_t match_id);

}  // namespace kd
