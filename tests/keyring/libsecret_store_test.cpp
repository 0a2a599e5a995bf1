// Runs under tests/keyring/run: a private session bus with gnome-keyring unlocked.
#include "config/libsecret_store.h"

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "config/secrets.h"
#include "support/command_harness.h"
#include "support/database.h"
#include "support/fixtures.h"

namespace kd {
namespace {

using namespace std::chrono_literals;

// What another Secret Service client finds under the entry's attributes.
std::string looked_up_by_secret_tool(const std::string& account) {
  // Queries the secret-tool command-line client by the service attribute com.kickdesk.app and the
  // account. This shows what any other Secret Service client finds for that entry.
  std::string command = "secret-tool lookup service com.kickdesk.app account " + account;
  // pclose runs when the pointer leaves scope, so the pipe is closed on every return.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 256> buffer;
  // Reads in 256-byte chunks until fread returns 0. The output is compared exactly, and an empty
  // string stands for no entry found.
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
    out.append(buffer.data(), n);
  }
  return out;
}

// A missing entry reads as nullopt rather than an error, a second write replaces the first,
// entries are kept per account, and removing an absent entry still succeeds.
TEST(Keyring, StoresReplacesAndRemovesEntries) {
  LibsecretStore store;
  EXPECT_EQ(store.read("football_data_token").value(), std::nullopt);

  ASSERT_TRUE(store.write("football_data_token", "tok-1"));
  ASSERT_TRUE(store.write("football_data_token", "令牌-ключ-2"));
  ASSERT_TRUE(store.write("ai_api_key", "sk-other"));
  EXPECT_EQ(store.read("football_data_token").value(), "令牌-ключ-2");
  EXPECT_EQ(store.read("ai_api_key").value(), "sk-other");
  EXPECT_EQ(looked_up_by_secret_tool("football_data_token"), "令牌-ключ-2");

  ASSERT_TRUE(store.remove("football_data_token"));
  EXPECT_EQ(store.read("football_data_token").value(), std::nullopt);
  EXPECT_EQ(store.read("ai_api_key").value(), "sk-other");
  EXPECT_TRUE(store.remove("football_data_token")) << "removing an absent entry";
  ASSERT_TRUE(store.remove("ai_api_key"));
}

// Starts with the token as a plain app_config row. get_config answers with a mask, and afterwards
// the keyring holds the plain value. set_config then stores the new token, and delete_config
// empties the keyring entry and leaves no live app_config row.
TEST(Keyring, ConfigurationCommandsKeepTheTokenThere) {
  test::TempDir dir;
  auto state = test::open_test_state(dir.path(), std::make_shared<LibsecretStore>());
  {
    // The database lock is held only inside this block, so it is not held while the commands below
    // run.
    auto db = state->lock_db();
    ASSERT_TRUE((*db)->execute(
        "INSERT INTO app_config (key, value) VALUES ('football_data_token', 'plain-tok')"));
  }
  test::CommandHarness harness(state);

  EXPECT_EQ(harness.call("get_config", {{"key", "football_data_token"}}).value(), "********");
  EXPECT_EQ(looked_up_by_secret_tool("football_data_token"), "plain-tok");
  ASSERT_TRUE(harness.call("set_config", {{"key", "football_data_token"}, {"value", "tok-new"}})
                  .has_value());
  EXPECT_EQ(read_secret(*state, "football_data_token"), "tok-new");
  ASSERT_TRUE(harness.call("delete_config", {{"key", "football_data_token"}}).has_value());
  EXPECT_EQ(looked_up_by_secret_tool("football_data_token"), "");
  auto db = state->lock_db();
  EXPECT_EQ(test::query_text_rows(**db,
                                  "SELECT count(*) FROM app_config"
                                  " WHERE key = 'football_data_token' AND deleted_at IS NULL"),
            std::vector<std::vector<std::string>>{{"0"}});
}

// Locks the default collection as a user's idle screen lock would.
void lock_keyring() {
  // libsecret expects the error pointer to start null; each synchronous call sets it on failure.
  GError* error = nullptr;
  SecretService* service =
      secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
  ASSERT_NE(service, nullptr) << error->message;
  SecretCollection* collection = secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_NE(collection, nullptr) << (error ? error->message : "no default collection");
  // The lock call takes a list, so a one-element list is built around the default collection, then
  // the list is freed and both references are dropped.
  GList* objects = g_list_append(nullptr, collection);
  secret_service_lock_sync(service, objects, nullptr, nullptr, &error);
  ASSERT_EQ(error, nullptr) << error->message;
  g_list_free(objects);
  g_object_unref(collection);
  g_object_unref(service);
}

// The store gets a five-second timeout. After the collection is locked, a read returns nullopt in
// under two seconds instead of waiting for an unlock prompt, and writes fail.
TEST(LockedKeyring, ReadsAsNotSetAndRefusesWrites) {
  LibsecretStore store(5s);
  ASSERT_TRUE(store.write("football_data_token", "tok-before-lock"));
  lock_keyring();

  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(store.read("football_data_token").value(), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << "a read never waits on a prompt";

  auto written = store.write("football_data_token", "tok-while-locked");
  ASSERT_FALSE(written);
  // The failure text must not echo the secret it tried to write, yet it must not be empty.
  EXPECT_EQ(written.error().find("tok-while-locked"), std::string::npos);
  EXPECT_FALSE(written.error().empty());
  auto stored = store_secret(store, "football_data_token", "tok-while-locked");
  ASSERT_FALSE(stored);
  // store_secret wraps the store's message as INTERNAL behind its own prefix.
  EXPECT_EQ(stored.error().code(), "INTERNAL");
  EXPECT_EQ(stored.error().message(), "凭据存储写入失败: " + written.error());
}

}  // namespace
}  // namespace kd
