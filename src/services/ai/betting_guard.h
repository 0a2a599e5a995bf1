#pragma once

#include <array>
#include <string_view>

namespace kd {

// Words that make a question one about betting, matched as plain substrings.
inline constexpr std::array<std::string_view, 19> BETTING_WORDS{
    "下注", "投注", "押注", "盘口",   "赔率", "买谁", "买哪", "怎么押", "怎么买", "稳赢",
    "必胜", "串关", "让球", "大小球", "外围", "庄家", "博彩", "彩票",   "竞彩"};

inline constexpr std::string_view BETTING_REFUSAL =
    "抱歉，本助手只提供赛事资讯解读，不能也不会提供任何投注、竞猜、赔率或博彩相关建议。"
    "你可以问我球队近期状态、数据对比、战术特点等资讯类问题。";

bool asks_about_betting(std::string_view question);

}  // namespace kd
