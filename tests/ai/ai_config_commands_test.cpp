/*
 * Drives the AI profile commands through the command shell on a database and the in-memory
 * credential store. The commands are save, get, test, raw set_config, export and clear. Each test
 * checks the reply and also what lands in the app_config row and the credential store, so a reply
 * cannot hide a key left in the row. FakeModelServer shows whether a refused address was ever
 * contacted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_harness.h"
#include "ai/fake_model_server.h"

namespace kd {
namespace {

using nlohmann::json;
using Rows = std::vector<std::vector<std::string>>;

// The status get_ai_config gives whenever no usable profile with a key exists.
constexpr std::string_view NOT_CONFIGURED =
    R"({"configured":false,"provider":"openai_compatible","baseUrl":null,"model":""})";

class AiConfigCommands : public test::AiCommandsTest {
 protected:
  std::string save(json input) { return call("save_ai_config", {{"input", std::move(input)}}); }
  // deleted_at comes back as the text "NULL" for a live row.
  Rows profile_row() {
    return store_.rows("SELECT value, deleted_at FROM app_config WHERE key = 'ai_profile'");
  }
};

TEST_F(AiConfigCommands, SavingCleansTheProfileAndKeepsTheKeyOutOfTheRow) {
  EXPECT_EQ(call("get_ai_config"), NOT_CONFIGURED);
  EXPECT_EQ(
      save({{"provider", "  CLAUDE-CODE "},
            {"baseUrl", "  https://llm.example/v1// "},
            {"model", " claude-x "},
            {"apiKey", " sk-1 "}}),
      R"({"configured":true,"provider":"anthropic","baseUrl":"https://llm.example/v1","model":"claude-x"})");
  // The row keeps the cleaned profile with apiKey emptied and deleted_at NULL. The trimmed key
  // goes only to the credential store.
  EXPECT_EQ(
      profile_row(),
      (Rows{
          {R"({"provider":"anthropic","baseUrl":"https://llm.example/v1","model":"claude-x","apiKey":""})",
           "NULL"}}));
  EXPECT_EQ(stored_key(), "sk-1");
  EXPECT_EQ(
      call("get_ai_config"),
      R"({"configured":true,"provider":"anthropic","baseUrl":"https://llm.example/v1","model":"claude-x"})");

  // An address of only slashes, only blanks or nothing at all saves as null, and "deepseek"
  // becomes openai_compatible.
  for (const char* nothing : {"/", "   ", ""}) {
    EXPECT_EQ(
        save({{"provider", "deepseek"}, {"baseUrl", nothing}, {"model", "m"}, {"apiKey", "k"}}),
        R"({"configured":true,"provider":"openai_compatible","baseUrl":null,"model":"m"})")
        << nothing;
  }
}

TEST_F(AiConfigCommands, BlankModelOrKeyIsRefusedAndStoresNothing) {
  // The model is checked before the key, so two blanks report the model. U+3000 counts as blank,
  // and a missing apiKey reads as empty.
  EXPECT_EQ(save({{"provider", "openai"}, {"model", " "}, {"apiKey", " "}}),
            rejected("INVALID_INPUT", "参数无效: 模型名不能为空"));
  EXPECT_EQ(save({{"provider", "openai"}, {"model", "m"}, {"apiKey", "\u3000"}}),
            rejected("INVALID_INPUT", "参数无效: API Key 不能为空"));
  EXPECT_EQ(save({{"provider", "openai"}, {"model", "m"}}),
            rejected("INVALID_INPUT", "参数无效: API Key 不能为空"));
  EXPECT_EQ(profile_row(), Rows{});
  EXPECT_EQ(stored_key(), std::nullopt);
}

TEST_F(AiConfigCommands, ABaseUrlWithAUserOrPasswordIsRefusedByEveryRoadAndStoresNothing) {
  test::FakeModelServer server;
  const std::string host = "127.0.0.1:" + std::to_string(server.port());
  const std::string refusal = rejected(
      "INVALID_INPUT", "参数无效: 接口地址不能包含用户名或密码，API Key 请填在「API Key」一栏");
  // Each address goes through save, the connection test and raw set_config. All three give the
  // same refusal, and none of them stores anything or reaches the server.
  for (const std::string& url : std::vector<std::string>{
           "http://user:pw@" + host + "/v1",
           // The network library reads one or three slashes after the scheme as two.
           "http:///user:pw@" + host + "/v1",
           "http:/user:pw@" + host + "/v1",
           "https://user@llm.example",
           " user:pw@llm.example:8080/v1 ",
           "http://:pw@llm.example/v1/",
           "http://@" + host + "/v1",
           // Not a URL the network library can read, yet the "@" may well start a host.
           "HTTPS://a@b@llm.example?x#y",
           "http:////user:pw@" + host + "/v1",
       }) {
    SCOPED_TRACE(url);
    const json profile{{"provider", "openai"}, {"baseUrl", url}, {"model", "m"}, {"apiKey", "k"}};
    EXPECT_EQ(save(profile), refusal);
    EXPECT_EQ(call("test_ai_config", {{"input", profile}}), refusal);
    EXPECT_EQ(call("set_config", {{"key", "ai_profile"}, {"value", profile.dump()}}), refusal);
    EXPECT_EQ(profile_row(), Rows{});
    EXPECT_EQ(stored_key(), std::nullopt);
  }
  EXPECT_TRUE(server.requests().empty());

  // An "@" after the host is part of the path or the query.
  for (const std::string& url : std::vector<std::string>{
           "https://llm.example/v1", "http://" + host + "/v1", "https://llm.example/v1/@models",
           "https://llm.example/v1?user=a@b"}) {
    // These addresses are accepted because the "@" comes after the host.
    EXPECT_TRUE(save({{"provider", "openai"}, {"baseUrl", url}, {"model", "m"}, {"apiKey", "k"}})
                    .starts_with(R"({"configured":true)"))
        << url;
  }
  const json plain{
      {"provider", "openai"}, {"baseUrl", server.url("/v1")}, {"model", "m"}, {"apiKey", "k"}};
  // The same server, with no credentials in its address, answers the connection test, and the raw
  // set_config returns null.
  EXPECT_EQ(call("test_ai_config", {{"input", plain}}),
            R"({"model":"m","replyPreview":"你好，我在听。"})");
  EXPECT_EQ(call("set_config", {{"key", "ai_profile"}, {"value", plain.dump()}}), "null");
}

TEST_F(AiConfigCommands, ABlankKeyKeepsTheStoredKey) {
  ASSERT_TRUE(save({{"provider", "openai"}, {"model", "m"}, {"apiKey", "sk-kept"}})
                  .starts_with(R"({"configured":true)"));
  // An empty key with a new provider and a null address replaces everything but the stored key.
  EXPECT_EQ(save({{"provider", "anthropic"}, {"baseUrl", nullptr}, {"model", "n"}, {"apiKey", ""}}),
            R"({"configured":true,"provider":"anthropic","baseUrl":null,"model":"n"})");
  EXPECT_EQ(stored_key(), "sk-kept");
}

TEST_F(AiConfigCommands, UnreadableInputIsRefusedByTheShell) {
  // These refusals come from the shell's argument reading, before any profile rule applies, and
  // the four-item array is read in the order provider, baseUrl, model, apiKey.
  EXPECT_EQ(
      call("save_ai_config", json::object()),
      R"(rejected "invalid args `input` for command `save_ai_config`: command save_ai_config missing required key input")");
  EXPECT_EQ(
      save("openai"),
      R"(rejected "invalid args `input` for command `save_ai_config`: invalid type: string \"openai\", expected struct AiProfile")");
  EXPECT_EQ(
      save({{"provider", "openai"}}),
      R"(rejected "invalid args `input` for command `save_ai_config`: missing field `model`")");
  // The array form is read as well.
  EXPECT_EQ(save(json::array({"openai", nullptr, "m", "k"})),
            R"({"configured":true,"provider":"openai_compatible","baseUrl":null,"model":"m"})");
}

TEST_F(AiConfigCommands, ACredentialStoreThatRefusesWritesFailsTheSave) {
  // The refused write turns into an INTERNAL rejection. The reply never quotes the key, and no row
  // is written.
  secrets_->fail_writes("keyring locked");
  const std::string reply = save({{"provider", "openai"}, {"model", "m"}, {"apiKey", "k"}});
  EXPECT_TRUE(reply.starts_with(R"(rejected {"code":"INTERNAL")")) << reply;
  EXPECT_EQ(reply.find("\"k\""), std::string::npos);
  EXPECT_EQ(profile_row(), Rows{});
}

TEST_F(AiConfigCommands, AKeyOnlyInAnOlderRowIsNotLostBySavingWithABlankKey) {
  // Older data kept the key in the row, and the credential store cannot take it yet.
  secrets_->fail_writes("keyring locked");
  store_.execute(
      R"(INSERT INTO app_config (key, value) VALUES ('ai_profile', '{"provider":"openai","model":"m","apiKey":"sk-old"}'))");
  EXPECT_EQ(call("get_ai_config"),
            R"({"configured":true,"provider":"openai_compatible","baseUrl":null,"model":"m"})");
  // While the store refuses writes, a blank-key save is rejected and leaves the old row, key
  // included, exactly as it was.
  EXPECT_TRUE(
      save({{"provider", "openai"}, {"model", "n"}, {"apiKey", ""}}).starts_with("rejected"));
  EXPECT_EQ(profile_row(),
            (Rows{{R"({"provider":"openai","model":"m","apiKey":"sk-old"})", "NULL"}}));

  // Once the store takes writes, the same save moves the key out of the row.
  secrets_->fail_writes(std::nullopt);
  // With writes allowed, the blank key takes the row's old key into the store, and the row is
  // rewritten with the new model.
  EXPECT_EQ(save({{"provider", "openai"}, {"model", "n"}, {"apiKey", ""}}),
            R"({"configured":true,"provider":"openai_compatible","baseUrl":null,"model":"n"})");
  EXPECT_EQ(stored_key(), "sk-old");
}

TEST_F(AiConfigCommands, ExportIsThePasteReadyDocument) {
  EXPECT_EQ(
      call("export_ai_config"),
      rejected("AI_NOT_CONFIGURED", "尚未配置 AI 模型，请先在「AI 分析」页配置模型与 API Key"));
  save({{"provider", "deepseek"}, {"model", "deepseek-chat"}, {"apiKey", "sk-\"x\""}});
  // The reply is the document as a JSON string: two-space indent, keys in sorted order, the stored
  // key with its quotes escaped, and "baseURL" spelled with capitals.
  EXPECT_EQ(call("export_ai_config"), json(R"({
  "data": {
    "apiKey": "sk-\"x\"",
    "baseURL": null,
    "model": "deepseek-chat",
    "name": "踢讯 Kickdesk",
    "provider": "openai_compatible"
  },
  "kind": "ai.profile",
  "v": 1
})")
                                          .dump());
  save(
      {{"provider", "claude"}, {"baseUrl", "https://llm.example"}, {"model", "c"}, {"apiKey", ""}});
  const std::string exported = call("export_ai_config");
  // The export is searched in its escaped form because the reply encodes the document as a JSON
  // string, so quotes and newlines appear backslashed.
  EXPECT_NE(exported.find(R"(\"baseURL\": \"https://llm.example\",\n)"), std::string::npos)
      << exported;
  EXPECT_NE(exported.find(R"(\"provider\": \"anthropic\"\n)"), std::string::npos) << exported;
}

TEST_F(AiConfigCommands, ClearingEmptiesTheRowAndRemovesTheKey) {
  save({{"provider", "openai"}, {"model", "m"}, {"apiKey", "k"}});
  EXPECT_EQ(call("clear_ai_config"), "null");
  EXPECT_EQ(stored_key(), std::nullopt);
  // Clearing keeps a live row with an empty value rather than deleting it, which is why
  // get_all_config still lists the key.
  EXPECT_EQ(profile_row(), (Rows{{"", "NULL"}}));
  EXPECT_EQ(call("get_ai_config"), NOT_CONFIGURED);
  EXPECT_EQ(
      call("export_ai_config"),
      rejected("AI_NOT_CONFIGURED", "尚未配置 AI 模型，请先在「AI 分析」页配置模型与 API Key"));
  EXPECT_NE(call("get_all_config").find(R"({"key":"ai_profile","value":""})"), std::string::npos);

  secrets_->fail_writes("keyring locked");
  save({{"provider", "openai"}, {"model", "m"}, {"apiKey", ""}});
  // With the store refusing writes, clearing is rejected as INTERNAL.
  EXPECT_TRUE(call("clear_ai_config").starts_with(R"(rejected {"code":"INTERNAL")"));
}

TEST_F(AiConfigCommands, StoredRowsAsTheyLoad) {
  // The store holds the key "sk-1", so each row's own apiKey does not matter. Missing, blank or
  // repeated model fields, text that is not JSON, and an empty row all load as not configured.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"provider":"claude","model":"c","apiKey":""})",
       R"({"configured":true,"provider":"anthropic","baseUrl":null,"model":"c"})"},
      {R"(  {"provider":"openai","model":"m","extra":[1]}  )",
       R"({"configured":true,"provider":"openai_compatible","baseUrl":null,"model":"m"})"},
      {R"({"provider":"openai"})", std::string(NOT_CONFIGURED)},
      {R"({"provider":"openai","model":"  "})", std::string(NOT_CONFIGURED)},
      {R"({"provider":"openai","model":"m","model":"n"})", std::string(NOT_CONFIGURED)},
      // An address that a save refuses is still used as it was stored.
      {R"({"provider":"openai","baseUrl":"http://u:p@llm.example/v1","model":"m"})",
       R"({"configured":true,"provider":"openai_compatible","baseUrl":"http://u:p@llm.example/v1","model":"m"})"},
      {"not json", std::string(NOT_CONFIGURED)},
      {"", std::string(NOT_CONFIGURED)},
  };
  ASSERT_TRUE(secrets_->write("ai_api_key", "sk-1"));
  for (const auto& [row, status] : cases) {
    store_.execute("DELETE FROM app_config WHERE key = 'ai_profile'");
    // The row is spliced into the SQL text, so no case may contain a single quote.
    store_.execute("INSERT INTO app_config (key, value) VALUES ('ai_profile', '" + row + "')");
    EXPECT_EQ(call("get_ai_config"), status) << row;
  }
  // Without a key nothing is configured.
  ASSERT_TRUE(secrets_->remove("ai_api_key"));
  EXPECT_EQ(call("get_ai_config"), NOT_CONFIGURED);
}

}  // namespace
}  // namespace kd
