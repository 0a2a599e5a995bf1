/*
 * Exercises ai_ask and test_ai_config against FakeModelServer, checking both the reply and what
 * the server received: prompt text, headers and request body. store_matches fills the match store
 * so a matchId can add a data block to the prompt, and save_profile points the saved profile at
 * this test's server.
 */
#include <gtest/gtest.h>

#include "ai/ai_harness.h"
#include "ai/fake_model_server.h"
#include "services/tournament/match_store.h"
#include "support/match_builders.h"

namespace kd {
namespace {

using nlohmann::json;
using test::FakeModelServer;
using test::finished_match;
using test::scheduled_match;

// The fixed answer for betting questions, returned as a normal JSON string reply and not as a
// rejection.
constexpr std::string_view REFUSAL =
    "抱歉，本助手只提供赛事资讯解读，不能也不会提供任何投注、竞猜、赔率或博彩相关建议。"
    "你可以问我球队近期状态、数据对比、战术特点等资讯类问题。";

class Assistant : public test::AiCommandsTest {
 protected:
  // MEX beats RSA 2-1 and RSA draws Atlantis 0-0. Match 3 is the scheduled MEX against RSA game
  // that the data block describes, and match 4 is a playoff for BRA, which has no other match.
  void store_matches() {
    Match knockout = scheduled_match(4, "2026-07-01T19:00:00Z", "BRA", "Atlantis");
    knockout.stage = "playoff";
    knockout.group = "";
    ASSERT_TRUE(upsert_matches(
        store_.state(), {
                            finished_match(1, "2026-06-11T19:00:00Z", "MEX", "RSA", 2, 1),
                            finished_match(2, "2026-06-12T19:00:00Z", "RSA", "Atlantis", 0, 0),
                            scheduled_match(3, "2026-06-18T19:00:00Z", "MEX", "RSA"),
                            knockout,
                        }));
  }
  // The base address is this test's server, so every ask made after this reaches it.
  void save_profile(std::string provider = "openai", std::string key = "sk-saved") {
    ASSERT_TRUE(call("save_ai_config", {{"input",
                                         {{"provider", provider},
                                          {"baseUrl", server_.url("")},
                                          {"model", "saved-model"},
                                          {"apiKey", key}}}})
                    .starts_with(R"({"configured":true)"));
  }
  std::string ask(json args) { return call("ai_ask", std::move(args)); }
  // The user prompt of the last request the service saw.
  std::string sent_prompt() {
    const auto seen = server_.requests();
    if (seen.empty()) return "nothing sent";
    return json::parse(seen.back().body).at("messages").back().at("content").get<std::string>();
  }

  FakeModelServer server_;
};

TEST_F(Assistant, BlankQuestionsAreRefused) {
  // A question of only blanks, U+3000 included, is refused by the command. The wrong types are
  // refused earlier by the shell, and matchId must be an integer.
  EXPECT_EQ(ask({{"question", " \u3000\n"}}), rejected("INVALID_INPUT", "参数无效: 问题不能为空"));
  EXPECT_EQ(
      ask({{"question", 5}}),
      R"(rejected "invalid args `question` for command `ai_ask`: invalid type: integer `5`, expected a string")");
  EXPECT_EQ(
      ask({{"question", "q"}, {"matchId", "7"}}),
      R"(rejected "invalid args `matchId` for command `ai_ask`: invalid type: string \"7\", expected i64")");
}

TEST_F(Assistant, BettingQuestionsAreRefusedBeforeAnythingIsRead) {
  for (const char* question : {"明天买谁", "这场比赛盘口怎么看", " 阿根廷能稳赢吗？ ", "竞彩"}) {
    EXPECT_EQ(ask({{"question", question}}), json(REFUSAL).dump()) << question;
  }
  save_profile();
  // The refusal comes before the credential store is read and before any match lookup or request,
  // even with a profile and a matchId.
  const int reads_before = secrets_->reads;
  EXPECT_EQ(ask({{"question", "这场怎么买？"}, {"matchId", 3}}), json(REFUSAL).dump());
  EXPECT_EQ(secrets_->reads, reads_before);
  EXPECT_TRUE(server_.requests().empty());

  // Split by a space, the word is no longer there.
  EXPECT_EQ(ask({{"question", "下 注"}}), json("你好，我在听。").dump());
  EXPECT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(sent_prompt(), "下 注");
}

TEST_F(Assistant, WithoutAProfileTheSetUpDialogIsAskedFor) {
  EXPECT_EQ(
      ask({{"question", "阿根廷状态如何"}}),
      rejected("AI_NOT_CONFIGURED", "尚未配置 AI 模型，请先在「AI 分析」页配置模型与 API Key"));
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(Assistant, AQuestionWithoutMatchDataGoesOutAlone) {
  store_matches();
  save_profile();
  EXPECT_EQ(ask({{"question", "阿根廷状态如何"}}), json("你好，我在听。").dump());
  EXPECT_EQ(sent_prompt(), "阿根廷状态如何");
  // A null or unknown matchId adds no data block, and the question is sent trimmed.
  for (json match_id : {json(nullptr), json(999)}) {
    EXPECT_EQ(ask({{"question", "  阿根廷状态如何 "}, {"matchId", match_id}}),
              json("你好，我在听。").dump());
    EXPECT_EQ(sent_prompt(), "阿根廷状态如何") << match_id;
  }
}

TEST_F(Assistant, AQuestionAboutAMatchCarriesItsDataBlock) {
  store_matches();
  save_profile("anthropic");
  EXPECT_EQ(ask({{"question", " 谁状态更好？ "}, {"matchId", 3}}), json("你好，我在听。").dump());
  // Worked from store_matches. RSA has played 2 with 1 point (a 0-0 draw), so goals per game are
  // (1+0)/2 = 0.5 and conceded (2+0)/2 = 1.0. The kickoff of 19:00 UTC becomes 03:00 the next day
  // in Beijing time, at UTC+8. The form string runs oldest first ("负平") while the detail lines run
  // newest first. The question is trimmed, and the three probabilities sum to 100.
  EXPECT_EQ(sent_prompt(), R"(【本场数据（踢讯用统计模型算得，是你唯一可引用的事实来源）】
{
  "主队": "墨西哥",
  "口径说明": "以上胜负概率由 Elo 评分模型(确定性、非 AI、非赔率)推导，仅供资讯参考；本软件无竞猜功能。",
  "客队": "南非",
  "数据对比": [
    {
      "主队": 1.0,
      "客队": 2.0,
      "指标": "已赛场次"
    },
    {
      "主队": 3.0,
      "客队": 1.0,
      "指标": "积分"
    },
    {
      "主队": 2.0,
      "客队": 0.5,
      "指标": "场均进球"
    },
    {
      "主队": 1.0,
      "客队": 1.0,
      "指标": "场均失球"
    }
  ],
  "比赛": {
    "小组": "A",
    "开球北京时间": "2026-06-19 03:00",
    "阶段": "小组赛"
  },
  "胜负概率": {
    "主胜": 66,
    "客胜": 18,
    "平局": 16
  },
  "赛前实力评分Elo": {
    "主队": 1819,
    "客队": 1638
  },
  "近期战绩概览": {
    "主队": "胜",
    "客队": "负平"
  },
  "近期结果明细": {
    "主队": [
      "胜 2-1 南非"
    ],
    "客队": [
      "平 0-0 Atlantis",
      "负 1-2 墨西哥"
    ]
  }
}

【用户问题】
谁状态更好？

请只依据上面的数据作答：不要编造或改动任何数字；若某队已赛场次很少，需提示「样本少、参考价值有限」；仍不得给出任何投注/竞猜建议。)");
}

TEST_F(Assistant, AKnockoutMatchShowsItsStageAndAnEmptyGroup) {
  store_matches();
  save_profile();
  ask({{"question", "谈谈"}, {"matchId", 4}});
  const std::string prompt = sent_prompt();
  // A knockout shows its stage exactly as stored and an empty group, unlike a group match, which
  // shows a translated stage.
  EXPECT_NE(prompt.find(R"("小组": "",)"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find(R"("阶段": "playoff")"), std::string::npos) << prompt;
  // BRA has played nothing: an empty form, no lines and zero rows.
  EXPECT_NE(prompt.find("\"近期战绩概览\": {\n    \"主队\": \"\","), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("\"近期结果明细\": {\n    \"主队\": [],"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("\"主队\": 0.0,\n      \"客队\": 1.0,\n      \"指标\": \"已赛场次\""),
            std::string::npos)
      << prompt;
}

TEST_F(Assistant, FailuresOfTheServiceAreTheAnswer) {
  save_profile();
  // The service's status and body are carried into an INTERNAL rejection.
  server_.answer(std::string(test::OPENAI_ENDPOINT),
                 {.status = 401, .body = R"({"error":"bad key"})"});
  EXPECT_EQ(
      ask({{"question", "阿根廷状态如何"}}),
      rejected(
          "INTERNAL",
          R"(AI 接口返回 401 Unauthorized（请检查 API Key / 模型名 / 接口地址）：{"error":"bad key"})"));
}

TEST_F(Assistant, AProfileStoredWithAUserInItsAddressIsUsedAsStored) {
  const std::string host = "127.0.0.1:" + std::to_string(server_.port());
  struct Case {
    std::string provider;
    std::string base;
    std::string endpoint;
    std::string key_header;
    std::string key_value;
  };
  // Each provider reaches its own endpoint with the row's key, as a Bearer authorization for
  // openai_compatible or as x-api-key for anthropic. The three-slash address still reaches the
  // server.
  const Case cases[] = {
      {"openai_compatible", "http://user:pw@" + host, std::string(test::OPENAI_ENDPOINT),
       "authorization", "Bearer sk-old"},
      {"anthropic", "http:///user:pw@" + host, std::string(test::ANTHROPIC_ENDPOINT), "x-api-key",
       "sk-old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    // As an older version wrote it: the address as typed, the key still in the row.
    store_.execute("DELETE FROM app_config");
    store_.execute("INSERT INTO app_config (key, value) VALUES ('ai_profile', '" +
                   json{{"provider", c.provider},
                        {"baseUrl", c.base},
                        {"model", "old-model"},
                        {"apiKey", "sk-old"}}
                       .dump() +
                   "')");
    const nlohmann::ordered_json status{{"configured", true},
                                        {"provider", c.provider},
                                        {"baseUrl", c.base},
                                        {"model", "old-model"}};
    EXPECT_EQ(call("get_ai_config"), status.dump());
    // Counting before and after isolates the one request this case's ask adds.
    const std::size_t before = server_.requests_to(c.endpoint).size();
    EXPECT_EQ(ask({{"question", "阿根廷状态如何"}}), json("你好，我在听。").dump());
    const auto seen = server_.requests_to(c.endpoint);
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back().header(c.key_header), c.key_value);
    EXPECT_EQ(sent_prompt(), "阿根廷状态如何");
  }
}

class ConnectionTest : public Assistant {
 protected:
  std::string test_profile(json input) {
    return call("test_ai_config", {{"input", std::move(input)}});
  }
};

TEST_F(ConnectionTest, BlankModelOrKeyIsRefused) {
  // As with saving, the model is checked first, and nothing is sent.
  EXPECT_EQ(test_profile({{"provider", "openai"}, {"model", " "}, {"apiKey", ""}}),
            rejected("INVALID_INPUT", "参数无效: 模型名不能为空"));
  EXPECT_EQ(test_profile({{"provider", "openai"}, {"model", "m"}, {"apiKey", " "}}),
            rejected("INVALID_INPUT", "参数无效: API Key 不能为空"));
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(ConnectionTest, ABlankKeyTestsTheTypedProfileWithTheSavedKey) {
  save_profile("anthropic", "sk-saved");
  FakeModelServer typed;
  // Seventy ASCII letters followed by more text, so the preview keeps only the first 60 letters.
  typed.reply_with(std::string(70, 'a') + "听到了听到了");
  EXPECT_EQ(test_profile({{"provider", "DeepSeek"},
                          {"baseUrl", typed.url("/v1")},
                          {"model", "typed-model"},
                          {"apiKey", ""}}),
            R"({"model":"typed-model","replyPreview":")" + std::string(60, 'a') + R"("})");
  const auto seen = typed.requests_to(test::OPENAI_ENDPOINT);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].header("authorization"), "Bearer sk-saved");
  EXPECT_EQ(json::parse(seen[0].body).at("model"), "typed-model");
  // A connection test asks for at most 64 tokens with a fixed short prompt, sent only to the typed
  // address.
  EXPECT_EQ(json::parse(seen[0].body).at("max_tokens"), 64);
  EXPECT_EQ(json::parse(seen[0].body).at("messages").back().at("content"),
            "回一句话证明你在听（中文，不超过 15 字）。");
  EXPECT_TRUE(server_.requests().empty());
  // Nothing of the typed profile is saved.
  EXPECT_EQ(call("get_ai_config"), R"({"configured":true,"provider":"anthropic","baseUrl":")" +
                                       server_.url("") + R"(","model":"saved-model"})");
}

TEST_F(ConnectionTest, ThePreviewCountsCharacters) {
  // Sixty-one characters: the last one is cut.
  server_.reply_with(
      "这是一段超过六十个字的回复，用来检查预览只保留前六十个字符而不是前六十个字节，中文每个字算一"
      "个字符，后面还有更多的字。尾巴");
  // The reply's 61st character is cut, so the count is in characters, not the bytes that a Chinese
  // character takes three of.
  const std::string reply = test_profile(
      {{"provider", "openai"}, {"baseUrl", server_.url("")}, {"model", "m"}, {"apiKey", "k"}});
  const auto preview = json::parse(reply).at("replyPreview").get<std::string>();
  EXPECT_EQ(preview,
            "这是一段超过六十个字的回复，用来检查预览只保留前六十个字符而不是前六十个字节，中文每个"
            "字算一个字符，后面还有更多的字。尾");
}

TEST_F(ConnectionTest, AReplyComesBackAsItCameWhateverTheKey) {
  server_.reply_with("巴西 2:1 领先");
  // Even the key "1", which occurs in the reply's "2:1", leaves the preview unchanged.
  for (const char* key : {"1", "e", "a"}) {
    EXPECT_EQ(test_profile({{"provider", "openai"},
                            {"baseUrl", server_.url("")},
                            {"model", "m"},
                            {"apiKey", key}}),
              R"({"model":"m","replyPreview":"巴西 2:1 领先"})")
        << key;
  }
}

}  // namespace
}  // namespace kd
