#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/secrets.h"
#include "support/command_harness.h"
#include "support/commands_test.h"
#include "support/files.h"
#include "support/memory_secret_store.h"
#include "support/test_store.h"

// Secrets that older data left in app_config: once moved to the credential store, no copy stays
// in any file of the data folder, whatever form the profile row was written in.
namespace kd {
namespace {

using nlohmann::json;
using Rows = std::vector<std::vector<std::string>>;

constexpr std::string_view TOKEN = "fd-token-5c2e9a71b04d";
constexpr std::string_view KEY = "sk-proj-7QmZ3xK9vL2pR8tY";

std::string profile_object() {
  return json{{"provider", "anthropic"}, {"model", "claude"}, {"apiKey", KEY}}.dump();
}
std::string profile_array() {
  return json::array({"anthropic", "https://llm.example", "claude", KEY}).dump();
}

// The ai_profile row in each form the profile loader reads, as a faulty or older version left it.
struct ProfileForm {
  const char* name;
  std::string value;
  // The row once the key has moved, and as get_config shows it while the key cannot move.
  std::string moved;
  std::string shown;
};

const std::string MOVED_OBJECT = R"({"apiKey":"","model":"claude","provider":"anthropic"})";
const std::string SHOWN_OBJECT = R"({"apiKey":"********","model":"claude","provider":"anthropic"})";
const std::string MOVED_ARRAY = R"(["anthropic","https://llm.example","claude",""])";
const std::string SHOWN_ARRAY = R"(["anthropic","https://llm.example","claude","********"])";

std::vector<ProfileForm> profile_forms() {
  return {
      {"object", profile_object(), MOVED_OBJECT, SHOWN_OBJECT},
      {"object in ASCII white space", " \n" + profile_object() + "\t", MOVED_OBJECT, SHOWN_OBJECT},
      {"object after a byte order mark", "\xEF\xBB\xBF" + profile_object(), MOVED_OBJECT,
       SHOWN_OBJECT},
      {"object in U+3000", "\u3000" + profile_object() + "\u3000", MOVED_OBJECT, SHOWN_OBJECT},
      {"object in U+00A0", "\u00A0" + profile_object(), MOVED_OBJECT, SHOWN_OBJECT},
      {"array", profile_array(), MOVED_ARRAY, SHOWN_ARRAY},
      {"array in U+3000", "\u3000" + profile_array() + "\u3000", MOVED_ARRAY, SHOWN_ARRAY},
      {"object with other members", R"({"apiKey":")" + std::string(KEY) + R"(","note":"n"})",
       R"({"apiKey":"","note":"n"})", R"({"apiKey":"********","note":"n"})"},
  };
}

// Whether any file in the folder, or below it, holds the text.
std::vector<std::string> files_holding(const std::filesystem::path& folder, std::string_view text) {
  std::vector<std::string> holding;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    if (test::read_text_file(entry.path()).find(text) != std::string::npos) {
      holding.push_back(entry.path().filename().string());
    }
  }
  return holding;
}

// A data folder whose app.db holds what an older version wrote, and a process on it.
struct OlderData {
  explicit OlderData(const std::string& profile) {
    store.execute("INSERT INTO app_config (key, value) VALUES ('football_data_token', '" +
                  std::string(TOKEN) + "'), ('ai_profile', '" + profile + "')");
  }
  std::string call(std::string_view name, json args = json::object()) {
    return test::reply_text(harness.call(name, std::move(args)));
  }
  Rows secret_rows() {
    return store.rows(
        "SELECT key, value, deleted_at IS NOT NULL FROM app_config"
        " WHERE key IN ('ai_profile', 'football_data_token') ORDER BY key");
  }

  std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
  test::TestStore store{secrets};
  test::CommandHarness harness{store.shared()};
};

TEST(SecretLeftovers, AMovedSecretLeavesNoCopyInAnyFileOfTheDataFolder) {
  for (const ProfileForm& form : profile_forms()) {
    SCOPED_TRACE(form.name);
    OlderData data(form.value);
    ASSERT_FALSE(files_holding(data.store.dir(), TOKEN).empty());

    EXPECT_EQ(data.call("get_config", {{"key", "theme"}}), R"("light")");
    EXPECT_EQ(data.secrets->read(FOOTBALL_DATA_TOKEN_ACCOUNT).value(), std::string(TOKEN));
    EXPECT_EQ(data.secrets->read(AI_API_KEY_ACCOUNT).value(), std::string(KEY));
    EXPECT_EQ(data.secret_rows(),
              (Rows{{"ai_profile", form.moved, "0"}, {"football_data_token", "", "1"}}));
    EXPECT_EQ(files_holding(data.store.dir(), TOKEN), std::vector<std::string>{});
    EXPECT_EQ(files_holding(data.store.dir(), KEY), std::vector<std::string>{});
  }
}

// What the last version left after its own move: the token's row marked deleted with its value,
// the profile row written again without the key over the row that held it.
TEST(SecretLeftovers, WhatAnEarlierMoveLeftBehindIsClearedByTheNext) {
  OlderData data(profile_object());
  data.store.execute(
      "UPDATE app_config SET deleted_at = datetime('now', 'localtime')"
      " WHERE key = 'football_data_token'");
  data.store.execute("UPDATE app_config SET value = '" + MOVED_OBJECT +
                     "' WHERE key = 'ai_profile'");
  ASSERT_TRUE(data.secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, TOKEN));
  ASSERT_TRUE(data.secrets->write(AI_API_KEY_ACCOUNT, KEY));

  EXPECT_EQ(data.call("get_config", {{"key", "football_data_token"}}), R"("********")");
  EXPECT_EQ(data.secret_rows(),
            (Rows{{"ai_profile", MOVED_OBJECT, "0"}, {"football_data_token", "", "1"}}));
  EXPECT_EQ(files_holding(data.store.dir(), TOKEN), std::vector<std::string>{});
  EXPECT_EQ(files_holding(data.store.dir(), KEY), std::vector<std::string>{});
  EXPECT_EQ(read_secret(data.store.state(), FOOTBALL_DATA_TOKEN_ACCOUNT), std::string(TOKEN));
}

// While the credential store refuses writes the plain key stays where it is: it is still the
// key in use, and get_config shows the marker in its place in every form.
TEST(SecretLeftovers, AKeyThatCannotMoveIsReadAndHiddenInEveryForm) {
  for (const ProfileForm& form : profile_forms()) {
    SCOPED_TRACE(form.name);
    OlderData data(form.value);
    data.secrets->fail_writes("locked");

    EXPECT_EQ(data.call("get_config", {{"key", "ai_profile"}}), json(form.shown).dump());
    const std::string all = data.call("get_all_config");
    EXPECT_EQ(all.find(KEY), std::string::npos) << all;
    EXPECT_NE(all.find(json{{"key", "ai_profile"}, {"value", form.shown}}.dump()),
              std::string::npos)
        << all;
    EXPECT_EQ(read_secret(data.store.state(), AI_API_KEY_ACCOUNT), std::string(KEY));
    EXPECT_EQ(data.secret_rows(), (Rows{{"ai_profile", form.value, "0"},
                                        {"football_data_token", std::string(TOKEN), "0"}}));
  }
}

// A row that held a secret keeps no value once it is deleted; every other key keeps its value,
// as a deleted row always did.
TEST(SecretLeftovers, ADeletedRowKeepsAValueOnlyWhenItHeldNoSecret) {
  struct Case {
    const char* key;
    const char* value;
    const char* kept;
  };
  for (const Case& c : {Case{"football_data_token", "", ""}, Case{"ai_profile", "", ""},
                        Case{"theme", "light", "light"}}) {
    SCOPED_TRACE(c.key);
    OlderData data(profile_object());
    // The move cannot take the plain values, so their rows are still visible.
    data.secrets->fail_writes("locked");
    ASSERT_EQ(data.call("get_config", {{"key", "language"}}), R"("zh-CN")");
    data.secrets->fail_writes(std::nullopt);

    EXPECT_EQ(data.call("delete_config", {{"key", c.key}}), "null");
    EXPECT_EQ(data.store.rows("SELECT value, deleted_at IS NOT NULL FROM app_config WHERE key = '" +
                              std::string(c.key) + "'"),
              (Rows{{c.kept, "1"}}));
  }

  // A token chosen in the settings takes the place of one that could not move.
  OlderData data(profile_object());
  data.secrets->fail_writes("locked");
  ASSERT_EQ(data.call("get_config", {{"key", "language"}}), R"("zh-CN")");
  data.secrets->fail_writes(std::nullopt);
  EXPECT_EQ(data.call("set_config", {{"key", "football_data_token"}, {"value", "chosen"}}), "null");
  EXPECT_EQ(data.store.rows("SELECT value, deleted_at IS NOT NULL FROM app_config"
                            " WHERE key = 'football_data_token'"),
            (Rows{{"", "1"}}));
  data.store.state().close_db();
  EXPECT_EQ(files_holding(data.store.dir(), TOKEN), std::vector<std::string>{});
}

}  // namespace
}  // namespace kd
