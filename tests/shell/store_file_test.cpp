/*
 * Checks StoreFile from the shell layer through load, get, set and save. An absent file is an
 * empty store and set changes memory only until save. Content that is not a JSON object is renamed
 * to the path plus ".corrupt" and the store starts empty, and save replaces the file without
 * leaving other entries beside it.
 */
#include "shell/store_file.h"

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/fixtures.h"

namespace kd {
namespace {

TEST(StoreFile, AbsentFileIsAnEmptyStoreAndSavedValuesComeBack) {
  test::TempDir dir;
  // The parent directory does not exist, so save must create it.
  auto file = dir.path() / "com.kickdesk.app" / "settings.json";
  StoreFile store(file);
  ASSERT_TRUE(store.load());
  EXPECT_TRUE(store.get("agreement_accepted_version").is_null());
  EXPECT_FALSE(std::filesystem::exists(file)) << "loading alone writes nothing";

  store.set("agreement_accepted_version", "v1.1");
  store.set("note", "踢讯 · 悬浮比分条");
  ASSERT_TRUE(store.save());

  StoreFile reread(file);
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("agreement_accepted_version"), "v1.1");
  EXPECT_EQ(reread.get("note"), "踢讯 · 悬浮比分条");
  EXPECT_EQ(nlohmann::json::parse(test::read_text_file(file))["agreement_accepted_version"],
            "v1.1");
}

TEST(StoreFile, UnsavedChangesNeverReachTheFile) {
  test::TempDir dir;
  auto file = dir.path() / "settings.json";
  test::write_text_file(file, R"({"agreement_accepted_version": "v1.0"})");
  StoreFile store(file);
  ASSERT_TRUE(store.load());
  store.set("agreement_accepted_version", "v1.1");
  EXPECT_EQ(nlohmann::json::parse(test::read_text_file(file))["agreement_accepted_version"],
            "v1.0");
  ASSERT_TRUE(store.load());
  EXPECT_EQ(store.get("agreement_accepted_version"), "v1.0") << "load rereads the file";
}

TEST(StoreFile, UnreadableContentIsSetAsideAndTheStoreStartsEmpty) {
  // Cut-off text, a top-level array and an empty file are each not a JSON object, so each is set
  // aside.
  for (std::string_view content : {"{\"agreement_accepted_version\": \"v1", "[1, 2]", ""}) {
    SCOPED_TRACE(std::string(content));
    test::TempDir dir;
    auto file = dir.path() / "settings.json";
    test::write_text_file(file, content);
    StoreFile store(file);
    ASSERT_TRUE(store.load());
    EXPECT_TRUE(store.get("agreement_accepted_version").is_null());
    // The aside file must hold the exact bytes that were there, so nothing is lost.
    EXPECT_EQ(test::read_text_file(dir.path() / "settings.json.corrupt"), content)
        << "nothing is lost";

    store.set("agreement_accepted_version", "v1.1");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(nlohmann::json::parse(test::read_text_file(file))["agreement_accepted_version"],
              "v1.1");
  }
}

TEST(StoreFile, SaveReplacesTheFileWithoutLeavingTemporaryFiles) {
  test::TempDir dir;
  auto file = dir.path() / "settings.json";
  StoreFile store(file);
  ASSERT_TRUE(store.load());
  for (int i = 0; i < 3; ++i) {
    store.set("count", i);
    ASSERT_TRUE(store.save());
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // A temporary left by any save would appear here as a second name.
  EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
  EXPECT_EQ(nlohmann::json::parse(test::read_text_file(file))["count"], 2);
}

TEST(StoreFile, SaveFailsWithTheReasonWhenTheDirectoryCannotExist) {
  test::TempDir dir;
  test::write_text_file(dir.path() / "blocker", "a file where the directory should be");
  // A regular file stands where the parent directory would be, so save cannot make it, though load
  // succeeds as for an absent file.
  StoreFile store(dir.path() / "blocker" / "settings.json");
  ASSERT_TRUE(store.load());
  store.set("agreement_accepted_version", "v1.1");
  auto saved = store.save();
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().find("blocker"), std::string::npos) << saved.error();
}

}  // namespace
}  // namespace kd
