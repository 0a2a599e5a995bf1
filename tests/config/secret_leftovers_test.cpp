#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/plain_secret_move.h"
#include "config/ai_profile_reader.h"
#include "config/secrets.h"
#include "database/init.h"
#include "support/command_harness.h"
#include "support/commands_test.h"
#include "support/database.h"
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

// An older version on app.db: a connection of its own with SQLite's secure delete off, as that
// version had it, so that what it overwrote or freed stays in the file's pages. Closed while the
// program's connection is open, it leaves what it wrote in the log.
class OlderVersion {
 public:
  explicit OlderVersion(const std::filesystem::path& dir)
      : connection_(test::open_plain(dir / "app.db")) {
    run("PRAGMA secure_delete = OFF");
    run("PRAGMA journal_mode = WAL");
  }
  // Its settings' upsert, and its delete, which marked the row and kept the value.
  void set(std::string_view key, std::string_view value) {
    write(
        "INSERT INTO app_config (key, value, updated_at) VALUES (?1, ?2, datetime('now'))"
        " ON CONFLICT(key) DO UPDATE SET value = excluded.value,"
        " updated_at = excluded.updated_at, deleted_at = NULL",
        key, value);
  }
  void remove(std::string_view key) {
    write("UPDATE app_config SET deleted_at = datetime('now') WHERE key = ?1", key);
  }
  // Folds its log back into app.db.
  void checkpoint() { run("PRAGMA wal_checkpoint(TRUNCATE)"); }

 private:
  void run(std::string_view sql) {
    auto done = connection_.execute(sql);
    ASSERT_TRUE(done) << done.error().message();
  }
  template <class... Values>
  void write(std::string_view sql, const Values&... values) {
    auto statement = connection_.prepare(sql);
    ASSERT_TRUE(statement) << statement.error().message();
    int index = 0;
    const bool bound = (statement->bind(++index, values).has_value() && ...);
    ASSERT_TRUE(bound);
    auto done = statement->run();
    ASSERT_TRUE(done) << done.error().message();
  }

  db::Connection connection_;
};

// A data folder whose app.db holds what an older version wrote, and a process on it.
struct OlderData {
  explicit OlderData(const std::string& profile) {
    OlderVersion older(store.dir());
    older.set(FOOTBALL_DATA_TOKEN_ACCOUNT, TOKEN);
    older.set(AI_PROFILE_KEY, profile);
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
    EXPECT_TRUE(move_plain_secrets_and_rebuild(data.store.state()));
    EXPECT_EQ(data.secrets->read(FOOTBALL_DATA_TOKEN_ACCOUNT).value(), std::string(TOKEN));
    EXPECT_EQ(data.secrets->read(AI_API_KEY_ACCOUNT).value(), std::string(KEY));
    EXPECT_EQ(data.secret_rows(),
              (Rows{{"ai_profile", form.moved, "0"}, {"football_data_token", "", "1"}}));
    EXPECT_EQ(files_holding(data.store.dir(), TOKEN), std::vector<std::string>{});
    EXPECT_EQ(files_holding(data.store.dir(), KEY), std::vector<std::string>{});
  }
}

// What an older version wrote over the years, each value of either secret recognisable.
std::string token_value(int n) { return fmt::format("fd-hist-token-{}-7b3e91", n); }
std::string key_value(int n) { return fmt::format("sk-hist-key-{}-c4d2a8", n); }
// In the order an older version wrote the members, the key last: behind a long model name it lies
// on the row's overflow pages.
std::string profile_with(std::string_view key, std::size_t model_length = 6) {
  return fmt::format(R"({{"provider":"openai","baseUrl":null,"model":"{}","apiKey":"{}"}})",
                     std::string(model_length, 'm'), key);
}

struct History {
  const char* name;
  void (*write)(OlderVersion&);
  // How many values of each secret it wrote; the last ones are the values in use.
  int values;
};

const History HISTORIES[] = {
    {"the token set, cleared and set again",
     [](OlderVersion& older) {
       older.set(FOOTBALL_DATA_TOKEN_ACCOUNT, token_value(0));
       older.set(AI_PROFILE_KEY, profile_with(key_value(0)));
       older.remove(FOOTBALL_DATA_TOKEN_ACCOUNT);
       older.remove(AI_PROFILE_KEY);
       older.set(FOOTBALL_DATA_TOKEN_ACCOUNT, token_value(1));
       older.set(AI_PROFILE_KEY, profile_with(key_value(1)));
     },
     2},
    {"eight changes of each, the first profiles too long for a page and each shorter than the last",
     [](OlderVersion& older) {
       for (int n = 0; n < 8; ++n) {
         older.set(FOOTBALL_DATA_TOKEN_ACCOUNT, token_value(n));
         older.set(AI_PROFILE_KEY, profile_with(key_value(n), n < 4 ? (4 - n) * 5000 : 6));
       }
     },
     8},
    {"eight changes of each among rows that split the table's pages and then shrink",
     [](OlderVersion& older) {
       for (int n = 0; n < 8; ++n) {
         for (int filler = 0; filler < 12; ++filler) {
           older.set(fmt::format("filler_{}_{}", n, filler), std::string(n % 2 ? 1500 : 10, 'f'));
         }
         older.set(FOOTBALL_DATA_TOKEN_ACCOUNT, token_value(n));
         older.set(AI_PROFILE_KEY, profile_with(key_value(n)));
       }
     },
     8},
};

// Each value of either secret that a file of the data folder holds, by file.
std::vector<std::string> values_held(const std::filesystem::path& folder, int values) {
  std::vector<std::string> held;
  for (int n = 0; n < values; ++n) {
    for (const std::string& value : {token_value(n), key_value(n)}) {
      for (const std::string& file : files_holding(folder, value))
        held.push_back(file + ": " + value);
    }
  }
  return held;
}

void expect_no_value_stays(const History& history, bool checkpointed) {
  auto secrets = std::make_shared<MemorySecretStore>();
  test::TestStore store{secrets};
  {
    OlderVersion older(store.dir());
    history.write(older);
    if (checkpointed) older.checkpoint();
  }
  // The latest values are in use; what the history leaves is more than those.
  ASSERT_GT(values_held(store.dir(), history.values - 1).size(), 0u);
  test::CommandHarness harness{store.shared()};

  EXPECT_EQ(test::reply_text(harness.call("get_config", {{"key", "theme"}})), R"("light")");
  EXPECT_TRUE(move_plain_secrets_and_rebuild(store.state()));
  EXPECT_EQ(secrets->read(FOOTBALL_DATA_TOKEN_ACCOUNT).value(), token_value(history.values - 1));
  EXPECT_EQ(secrets->read(AI_API_KEY_ACCOUNT).value(), key_value(history.values - 1));
  EXPECT_EQ(values_held(store.dir(), history.values), std::vector<std::string>{});
  EXPECT_EQ(test::read_text_file(store.dir() / "app.db-wal"), "");
}

TEST(SecretLeftovers, NoValueEitherSecretHadInAnOlderVersionsHistoryStaysOnceMoved) {
  for (const History& history : HISTORIES) {
    for (bool checkpointed : {true, false}) {
      SCOPED_TRACE(fmt::format("{}, {}", history.name,
                               checkpointed ? "checkpointed into app.db" : "left in the log"));
      expect_no_value_stays(history, checkpointed);
    }
  }
}

// Another process's read transaction on app.db, such as a backup's or a database browser's, over
// a log that an older version left: it keeps a snapshot that a checkpoint may not fold over.
class Reader {
 public:
  explicit Reader(const std::filesystem::path& dir)
      : connection_(test::open_plain(dir / "app.db")) {
    EXPECT_TRUE(connection_.execute("BEGIN"));
    EXPECT_EQ(test::query_text_rows(connection_, "SELECT count(*) > 0 FROM app_config"),
              (Rows{{"1"}}));
  }
  void end() { connection_.close(); }

 private:
  db::Connection connection_;
};

std::chrono::milliseconds time_of(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start);
}

// Well short of the busy timeout that a wait on the reader would run into.
constexpr std::chrono::milliseconds NOT_HELD_UP{DB_BUSY_TIMEOUT_MS / 2};

// A reader in the way holds up neither this process nor a second instance, with a secret to move
// or without one. A secret moved while it was there leaves no copy once it has gone and the
// database is closed.
TEST(SecretLeftovers, AnotherProcessReadingTheDatabaseHoldsNothingUp) {
  for (bool secret_to_move : {true, false}) {
    SCOPED_TRACE(secret_to_move ? "a secret to move" : "nothing to move");
    auto secrets = std::make_shared<MemorySecretStore>();
    test::TestStore store{secrets};
    {
      OlderVersion older(store.dir());
      older.set("theme", "dark");
      if (secret_to_move) {
        older.set(FOOTBALL_DATA_TOKEN_ACCOUNT, TOKEN);
        older.set(AI_PROFILE_KEY, profile_object());
      }
    }
    Reader reader(store.dir());
    test::CommandHarness harness{store.shared()};
    auto second_instance = test::open_test_state(store.dir());

    std::chrono::milliseconds second_save{};
    std::thread second([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      second_save = time_of([&] {
        test::execute_sql(*second_instance,
                          "UPDATE app_config SET value = 'light' WHERE key = 'theme'");
      });
    });
    EXPECT_LT(time_of([&] {
                EXPECT_EQ(test::reply_text(harness.call("get_config", {{"key", "language"}})),
                          R"("zh-CN")");
                EXPECT_TRUE(move_plain_secrets_and_rebuild(store.state()));
              }),
              NOT_HELD_UP);
    second.join();
    EXPECT_LT(second_save, NOT_HELD_UP);
    EXPECT_EQ(secrets->read(FOOTBALL_DATA_TOKEN_ACCOUNT).value().has_value(), secret_to_move);

    reader.end();
    second_instance->close_db();
    store.state().close_db();
    EXPECT_EQ(files_holding(store.dir(), TOKEN), std::vector<std::string>{});
    EXPECT_EQ(files_holding(store.dir(), KEY), std::vector<std::string>{});
  }
}

// With nothing to move the file is neither rebuilt nor checkpointed: what an older version left in
// the log stays there for the close to fold back.
TEST(SecretLeftovers, NothingToMoveLeavesTheFileAndItsLogAsTheyAre) {
  test::TestStore store;
  {
    OlderVersion older(store.dir());
    older.set("theme", "dark");
    older.set(FOOTBALL_DATA_TOKEN_ACCOUNT, "   ");
  }
  const std::string file = test::read_text_file(store.dir() / "app.db");
  const std::string log = test::read_text_file(store.dir() / "app.db-wal");
  ASSERT_FALSE(log.empty());
  test::CommandHarness harness{store.shared()};

  EXPECT_EQ(test::reply_text(harness.call("get_config", {{"key", "theme"}})), R"("dark")");
  EXPECT_TRUE(move_plain_secrets_and_rebuild(store.state()));
  EXPECT_TRUE(test::read_text_file(store.dir() / "app.db") == file);
  EXPECT_TRUE(test::read_text_file(store.dir() / "app.db-wal") == log);
}

// A rebuild that another connection's write is in the way of does nothing at once and asks to be
// tried again; the connection waits for locks as before, and the next try rebuilds.
TEST(SecretLeftovers, ARebuildThatAWriterIsInTheWayOfIsTriedAgain) {
  OlderData data(profile_object());
  ASSERT_EQ(data.call("get_config", {{"key", "theme"}}), R"("light")");
  db::Connection writer = test::open_plain(data.store.dir() / "app.db");
  ASSERT_TRUE(writer.execute("BEGIN IMMEDIATE"));

  EXPECT_LT(time_of([&] { EXPECT_FALSE(move_plain_secrets_and_rebuild(data.store.state())); }),
            NOT_HELD_UP);
  EXPECT_EQ(data.store.rows("PRAGMA busy_timeout"), (Rows{{std::to_string(DB_BUSY_TIMEOUT_MS)}}));
  EXPECT_FALSE(files_holding(data.store.dir(), TOKEN).empty());

  writer.close();
  EXPECT_TRUE(move_plain_secrets_and_rebuild(data.store.state()));
  EXPECT_EQ(files_holding(data.store.dir(), TOKEN), std::vector<std::string>{});
  EXPECT_EQ(files_holding(data.store.dir(), KEY), std::vector<std::string>{});
}

// What the last version left after its own move: the token's row marked deleted with its value,
// the profile row written again without the key over the row that held it.
TEST(SecretLeftovers, WhatAnEarlierMoveLeftBehindIsClearedByTheNext) {
  OlderData data(profile_object());
  {
    OlderVersion older(data.store.dir());
    older.remove(FOOTBALL_DATA_TOKEN_ACCOUNT);
    older.set(AI_PROFILE_KEY, MOVED_OBJECT);
  }
  ASSERT_TRUE(data.secrets->write(FOOTBALL_DATA_TOKEN_ACCOUNT, TOKEN));
  ASSERT_TRUE(data.secrets->write(AI_API_KEY_ACCOUNT, KEY));

  EXPECT_EQ(data.call("get_config", {{"key", "football_data_token"}}), R"("********")");
  EXPECT_TRUE(move_plain_secrets_and_rebuild(data.store.state()));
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
