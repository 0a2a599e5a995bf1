/*
 * Runs the config commands end to end. Plain settings live as rows in app_config, while
 * football_data_token and the apiKey inside ai_profile are kept in a credential store and read
 * back as a mask. Each test calls a command by name through the fixture's call, which yields the
 * reply as JSON text ("null" for a command with no result). It then checks that text against the
 * raw rows or stored secrets behind it. PlainSecrets seeds secrets left as plain text in
 * app_config, and the tests that use it trace when those are moved, hidden or replaced.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/secrets.h"
#include "support/commands_test.h"
#include "support/database.h"

namespace kd {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using Rows = std::vector<std::vector<std::string>>;

// Builds the exact error that rejected() is compared against; the key is echoed as sent, so a
// lookup of "Theme" reports "Theme".
ordered_json not_found(const std::string& key) {
  return {{"code", "NOT_FOUND"}, {"message", "未找到: 配置项 '" + key + "' 不存在"}};
}

class ConfigCommands : public test::CommandsTest<> {
 protected:
  // Dumps a value the way call returns a reply, so ok("dark") is the text "dark" in quotes.
  static std::string ok(const ordered_json& value) { return value.dump(); }

  // Settings as the page lists them.
  static std::string listed(std::initializer_list<std::pair<const char*, const char*>> rows) {
    // ordered_json keeps the pairs in the order given, so callers must list rows in the order the
    // command returns them.
    auto list = ordered_json::array();
    for (const auto& [key, value] : rows) list.push_back({{"key", key}, {"value", value}});
    return list.dump();
  }

  // Reads an account directly from the fixture's credential store, not through a command; nullopt
  // means nothing is stored.
  std::optional<std::string> stored_secret(std::string_view account) {
    return secrets_->read(account).value();
  }
};

// The order is by byte, not by letter: "Zeta" starts with 0x5A and "alpha" with 0x61, so Zeta
// lists first.
TEST_F(ConfigCommands, SeededSettingsAreListedInByteOrderOfTheirKeys) {
  EXPECT_EQ(call("get_all_config"),
            listed({{"language", "zh-CN"}, {"sidebar_collapsed", "false"}, {"theme", "light"}}));
  EXPECT_EQ(call("set_config", {{"key", "alpha"}, {"value", "1"}}), "null");
  EXPECT_EQ(call("set_config", {{"key", "Zeta"}, {"value", "2"}}), "null");
  EXPECT_EQ(call("get_all_config"), listed({{"Zeta", "2"},
                                            {"alpha", "1"},
                                            {"language", "zh-CN"},
                                            {"sidebar_collapsed", "false"},
                                            {"theme", "light"}}));
}

TEST_F(ConfigCommands, SetGetDeleteAndSetAgain) {
  EXPECT_EQ(call("set_config", {{"key", "theme"}, {"value", "dark"}}), "null");
  EXPECT_EQ(call("get_config", {{"key", "theme"}}), ok("dark"));
  // Backdates created_at so that the final set can show the revived row keeps its creation time.
  store_.execute("UPDATE app_config SET created_at = '2000-01-01 00:00:00' WHERE key = 'theme'");

  EXPECT_EQ(call("delete_config", {{"key", "theme"}}), "null");
  EXPECT_EQ(call("get_config", {{"key", "theme"}}), rejected(not_found("theme")));
  // A second delete of a row that is already marked fails like a key that never existed.
  EXPECT_EQ(call("delete_config", {{"key", "theme"}}), rejected(not_found("theme")));
  EXPECT_EQ(call("get_all_config"),
            listed({{"language", "zh-CN"}, {"sidebar_collapsed", "false"}}));
  // The row is only marked.
  EXPECT_EQ(
      store_.rows("SELECT count(*) FROM app_config WHERE key = 'theme' AND deleted_at IS NOT NULL"),
      Rows{{"1"}});

  EXPECT_EQ(call("set_config", {{"key", "theme"}, {"value", "light"}}), "null");
  EXPECT_EQ(call("get_config", {{"key", "theme"}}), ok("light"));
  // Setting a deleted key revives the same row: deleted_at goes back to SQL NULL (rows renders it
  // as "NULL") and created_at keeps the backdated value.
  EXPECT_EQ(store_.rows("SELECT created_at, deleted_at FROM app_config WHERE key = 'theme'"),
            (Rows{{"2000-01-01 00:00:00", "NULL"}}));
}

TEST_F(ConfigCommands, KeysAndValuesAtTheirEdges) {
  // An empty value is a valid setting, and a key of one space is a distinct key.
  EXPECT_EQ(call("set_config", {{"key", "note"}, {"value", ""}}), "null");
  EXPECT_EQ(call("get_config", {{"key", "note"}}), ok(""));
  EXPECT_EQ(call("set_config", {{"key", " "}, {"value", "blank key"}}), "null");
  EXPECT_EQ(call("get_config", {{"key", " "}}), ok("blank key"));
  // Lookups are case-sensitive.
  EXPECT_EQ(call("get_config", {{"key", "Theme"}}), rejected(not_found("Theme")));

  // The snapshot shows that the refused set writes nothing.
  Rows before = store_.rows("SELECT key, value FROM app_config ORDER BY key");
  EXPECT_EQ(call("set_config", {{"key", ""}, {"value", "x"}}),
            rejected({{"code", "INVALID_INPUT"}, {"message", "参数无效: 配置键不能为空"}}));
  EXPECT_EQ(store_.rows("SELECT key, value FROM app_config ORDER BY key"), before);
}

TEST_F(ConfigCommands, FootballDataTokenLivesInTheCredentialStore) {
  EXPECT_EQ(call("get_config", {{"key", "football_data_token"}}),
            rejected(not_found("football_data_token")));
  EXPECT_EQ(call("delete_config", {{"key", "football_data_token"}}),
            rejected(not_found("football_data_token")));

  // The token is stored verbatim, spaces included, and it never gets an app_config row.
  EXPECT_EQ(call("set_config", {{"key", "football_data_token"}, {"value", " tok-123 "}}), "null");
  EXPECT_EQ(stored_secret("football_data_token"), " tok-123 ");
  EXPECT_EQ(store_.rows("SELECT count(*) FROM app_config WHERE key = 'football_data_token'"),
            Rows{{"0"}});
  // Reads never return the token itself, only the eight-asterisk mask, whether asked for singly or
  // in the list.
  EXPECT_EQ(call("get_config", {{"key", "football_data_token"}}), ok("********"));
  EXPECT_EQ(call("get_all_config"), listed({{"football_data_token", "********"},
                                            {"language", "zh-CN"},
                                            {"sidebar_collapsed", "false"},
                                            {"theme", "light"}}));

  // The page sends the marker back when the token was not touched.
  for (const char* unchanged : {"********", " ******** "}) {
    // The mask padded with spaces also counts as unchanged, so the value is trimmed before it is
    // compared, yet the stored token keeps its own spaces.
    EXPECT_EQ(call("set_config", {{"key", "football_data_token"}, {"value", unchanged}}), "null");
    EXPECT_EQ(stored_secret("football_data_token"), " tok-123 ");
  }
  // A value that is blank once U+3000 white space is trimmed removes the token, which then drops
  // out of the list.
  EXPECT_EQ(call("set_config", {{"key", "football_data_token"}, {"value", "\u3000"}}), "null");
  EXPECT_EQ(stored_secret("football_data_token"), std::nullopt);
  EXPECT_EQ(call("get_all_config"),
            listed({{"language", "zh-CN"}, {"sidebar_collapsed", "false"}, {"theme", "light"}}));

  EXPECT_EQ(call("set_config", {{"key", "football_data_token"}, {"value", "tok-2"}}), "null");
  EXPECT_EQ(call("delete_config", {{"key", "football_data_token"}}), "null");
  EXPECT_EQ(stored_secret("football_data_token"), std::nullopt);
}

TEST_F(ConfigCommands, AiProfileKeepsItsKeyInTheCredentialStore) {
  const json profile = {{"provider", "openai"}, {"model", "gpt"}, {"apiKey", "sk-live"}};
  // The apiKey moves to the ai_api_key account. The row keeps the profile with apiKey emptied and
  // members re-serialised sorted by name, so apiKey comes first.
  EXPECT_EQ(call("set_config", {{"key", "ai_profile"}, {"value", profile.dump()}}), "null");
  EXPECT_EQ(stored_secret("ai_api_key"), "sk-live");
  const std::string without_key = R"({"apiKey":"","model":"gpt","provider":"openai"})";
  EXPECT_EQ(store_.rows("SELECT value FROM app_config WHERE key = 'ai_profile'"),
            Rows{{without_key}});
  // Once the key has moved, get_config returns the row as stored, with an empty apiKey and no
  // mask.
  EXPECT_EQ(call("get_config", {{"key", "ai_profile"}}), ok(without_key));

  // A profile without a usable key is stored as sent and the stored key stays.
  const std::string blank_key = R"({"provider":"openai", "apiKey":"  "})";
  // Here the stored text keeps its own spacing and member order, because no key was taken out.
  EXPECT_EQ(call("set_config", {{"key", "ai_profile"}, {"value", blank_key}}), "null");
  EXPECT_EQ(store_.rows("SELECT value FROM app_config WHERE key = 'ai_profile'"),
            Rows{{blank_key}});
  EXPECT_EQ(stored_secret("ai_api_key"), "sk-live");

  // Deleting the profile also removes its key from the credential store.
  EXPECT_EQ(call("delete_config", {{"key", "ai_profile"}}), "null");
  EXPECT_EQ(stored_secret("ai_api_key"), std::nullopt);
  EXPECT_EQ(call("delete_config", {{"key", "ai_profile"}}), rejected(not_found("ai_profile")));
}

// Plain secrets that older data left in app_config, in place before the first operation.
class PlainSecrets : public ConfigCommands {
 protected:
  // Inserts straight into app_config, so the rows exist before any command could move them.
  void SetUp() override {
    store_.execute(
        "INSERT INTO app_config (key, value) VALUES ('football_data_token', 'plain-tok'),"
        " ('ai_profile', '{\"provider\":\"anthropic\",\"apiKey\":\"sk-plain\",\"model\":\"c\"}')");
  }
};

TEST_F(PlainSecrets, AreMovedByTheFirstOperation) {
  // Any command triggers the move, even a read of an unrelated key.
  EXPECT_EQ(call("get_config", {{"key", "theme"}}), ok("light"));
  EXPECT_EQ(stored_secret("football_data_token"), "plain-tok");
  EXPECT_EQ(stored_secret("ai_api_key"), "sk-plain");
  // The profile row stays live with apiKey emptied, while the token row is blanked and marked
  // deleted; the boolean column renders as "0" or "1".
  EXPECT_EQ(store_.rows("SELECT value, deleted_at IS NOT NULL FROM app_config"
                        " WHERE key IN ('ai_profile', 'football_data_token') ORDER BY key"),
            (Rows{{R"({"apiKey":"","model":"c","provider":"anthropic"})", "0"}, {"", "1"}}));
  EXPECT_EQ(read_secret(store_.state(), "football_data_token"), "plain-tok");
}

TEST_F(PlainSecrets, AreMovedOncePerProcess) {
  EXPECT_EQ(call("get_config", {{"key", "theme"}}), ok("light"));
  // The move has already run in this process, so a plain token reinserted now, with its credential
  // removed, is not moved again.
  store_.execute(
      "INSERT INTO app_config (key, value) VALUES ('football_data_token', 'later-tok')"
      " ON CONFLICT(key) DO UPDATE SET value = excluded.value, deleted_at = NULL");
  secrets_->remove("football_data_token");
  EXPECT_EQ(call("get_all_config").find("later-tok"), std::string::npos);
  EXPECT_EQ(stored_secret("football_data_token"), std::nullopt);
  // Still read from its old place.
  EXPECT_EQ(read_secret(store_.state(), "football_data_token"), "later-tok");
}

TEST_F(PlainSecrets, StayReadableButHiddenWhileTheStoreRefusesWrites) {
  // From here on, writes to the credential store fail, so the first command cannot move the plain
  // secrets.
  secrets_->fail_writes(
      "org.freedesktop.Secret.Error.IsLocked: Cannot create an item in a locked collection");
  EXPECT_EQ(call("get_config", {{"key", "football_data_token"}}), ok("********"));
  EXPECT_EQ(call("get_config", {{"key", "ai_profile"}}),
            ok(R"({"apiKey":"********","model":"c","provider":"anthropic"})"));
  std::string all = call("get_all_config");
  EXPECT_EQ(all.find("plain"), std::string::npos) << all;
  EXPECT_NE(all.find(R"({"key":"football_data_token","value":"********"})"), std::string::npos);
  // The plain values stay the secrets in use, read from their rows.
  EXPECT_EQ(read_secret(store_.state(), "ai_api_key"), "sk-plain");

  Rows before = store_.rows("SELECT key, value, deleted_at FROM app_config ORDER BY key");
  // Changing or deleting the token needs the credential store. Both fail as INTERNAL with the
  // store's error appended and leave every row as it was.
  EXPECT_EQ(call("set_config", {{"key", "football_data_token"}, {"value", "new-secret-tok"}}),
            rejected({{"code", "INTERNAL"},
                      {"message",
                       "凭据存储写入失败: org.freedesktop.Secret.Error.IsLocked: Cannot create an "
                       "item in a locked collection"}}));
  EXPECT_EQ(call("delete_config", {{"key", "football_data_token"}}),
            rejected({{"code", "INTERNAL"},
                      {"message",
                       "凭据存储删除失败: org.freedesktop.Secret.Error.IsLocked: Cannot create an "
                       "item in a locked collection"}}));
  EXPECT_EQ(store_.rows("SELECT key, value, deleted_at FROM app_config ORDER BY key"), before);
  EXPECT_EQ(read_secret(store_.state(), "football_data_token"), "plain-tok");
}

TEST_F(PlainSecrets, AChosenTokenReplacesOneThatCouldNotBeMoved) {
  secrets_->fail_writes("locked");
  // This first command runs while writes fail, so the plain token stays in its row.
  EXPECT_EQ(call("get_config", {{"key", "theme"}}), ok("light"));
  secrets_->fail_writes(std::nullopt);

  // A token chosen afterwards wins over the plain one, in this state and in a new state opened on
  // the same folder and credential store.
  EXPECT_EQ(call("set_config", {{"key", "football_data_token"}, {"value", "chosen-tok"}}), "null");
  EXPECT_EQ(read_secret(store_.state(), "football_data_token"), "chosen-tok");
  // The next process on the same files keeps the chosen token.
  auto next_process = test::open_test_state(store_.dir(), secrets_);
  EXPECT_EQ(read_secret(*next_process, "football_data_token"), "chosen-tok");

  // An empty value then removes the token entirely, and the old plain value does not come back.
  EXPECT_EQ(call("set_config", {{"key", "football_data_token"}, {"value", ""}}), "null");
  EXPECT_EQ(read_secret(store_.state(), "football_data_token"), std::nullopt);
  EXPECT_EQ(call("get_config", {{"key", "football_data_token"}}),
            rejected(not_found("football_data_token")));
}

TEST_F(ConfigCommands, AnUnreadableStoreCountsAsNotSet) {
  EXPECT_EQ(call("set_config", {{"key", "football_data_token"}, {"value", "tok"}}), "null");
  // Once reads fail, the stored token counts as absent instead of making the commands fail.
  secrets_->fail_reads("Cannot autolaunch D-Bus without X11 $DISPLAY");
  EXPECT_EQ(call("get_config", {{"key", "football_data_token"}}),
            rejected(not_found("football_data_token")));
  EXPECT_EQ(call("get_all_config"),
            listed({{"language", "zh-CN"}, {"sidebar_collapsed", "false"}, {"theme", "light"}}));
}

TEST_F(ConfigCommands, DatabaseFailures) {
  // x'00ff' stores a BLOB, which the reader of the value column does not accept.
  store_.execute("INSERT INTO app_config (key, value) VALUES ('binary', x'00ff')");
  EXPECT_EQ(
      call("get_all_config"),
      rejected({{"code", "DATABASE_ERROR"},
                {"message", "数据库错误: Invalid column type Blob at index: 1, name: value"}}));
  // A value that cannot be read counts as absent.
  EXPECT_EQ(call("get_config", {{"key", "binary"}}), rejected(not_found("binary")));

  store_.state().poison();
  const ordered_json poisoned = {{"code", "INTERNAL"},
                                 {"message", "poisoned lock: another task failed inside"}};
  // After poison, each of the four commands is rejected with the same INTERNAL error.
  for (auto [name, args] : std::vector<std::pair<const char*, json>>{
           {"get_all_config", json::object()},
           {"get_config", {{"key", "theme"}}},
           {"set_config", {{"key", "theme"}, {"value", "dark"}}},
           {"delete_config", {{"key", "theme"}}}}) {
    EXPECT_EQ(call(name, args), rejected(poisoned)) << name;
  }
}

}  // namespace
}  // namespace kd
