/*
 * Drives setup_app with start-up parts that only log their calls, in a fresh XDG_DATA_HOME per
 * test, and checks the database it creates and the order in which parts start. It also pins which
 * failures end start-up. A newer schema or an unusable data directory stops it before any part
 * runs, a missing icon or a tray error stops it partway, and a taken hot key does not stop it. The
 * last tests check the fixed contents of the app context and the override for the update endpoint.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "app/hotkey_handler.h"
#include "app/setup.h"
#include "platform/runtime.h"
#include "support/fixtures.h"
#include "support/memory_secret_store.h"
#include "support/recording_shell.h"
#include "support/scoped_env.h"

namespace kd {
namespace {

// Start-up parts that record the order of their calls and can be told to fail.
class RecordingParts : public StartupParts {
 public:
  // Names are kept in call order, so tests can compare the exact sequence.
  std::vector<std::string> calls;
  // When set, the matching step returns this message as its error.
  std::optional<std::string> tray_error, hotkey_error;
  std::optional<Hotkey> registered;
  RgbaImage tray_image;

  std::shared_ptr<SecretStore> secret_store() override {
    calls.push_back("secret_store");
    return std::make_shared<MemorySecretStore>();
  }
  void spawn_plain_secret_move(AppHandle& app) override {
    // Logs whether the shared state already existed when the task was spawned, which shows the
    // state is set first.
    calls.push_back(app.state() ? "plain_secret_move" : "plain_secret_move without state");
  }
  void spawn_schedule_preload(AppHandle& app) override {
    calls.push_back(app.state() ? "schedule_preload" : "schedule_preload without state");
  }
  std::expected<void, std::string> create_tray(AppHandle&, const RgbaImage& icon) override {
    calls.push_back("tray");
    // Kept so the icon passed to the tray can be checked.
    tray_image = icon;
    if (tray_error) return std::unexpected(*tray_error);
    return {};
  }
  void spawn_tray_refresher(AppHandle&) override { calls.push_back("tray_refresher"); }
  void spawn_kickoff_reminder(AppHandle&) override { calls.push_back("kickoff_reminder"); }
  std::expected<void, std::string> register_hotkey(AppHandle&, const Hotkey& hotkey) override {
    calls.push_back("hotkey");
    registered = hotkey;
    if (hotkey_error) return std::unexpected(*hotkey_error);
    return {};
  }
};

std::string pragma(const std::filesystem::path& db, const char* name) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(raw, (std::string("PRAGMA ") + name).c_str(), -1, &statement, nullptr);
  std::string value;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(raw);
  return value;
}

// Runs each test with its own XDG_DATA_HOME.
class SetupAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto context = build_app_context();
    ASSERT_TRUE(context) << context.error();
    context_ = *context;
  }
  std::expected<void, std::string> setup() {
    return setup_app(app_, context_, parts_, SCHEDULE_HOTKEY);
  }
  std::filesystem::path data_dir() const {
    // The data directory is the app identifier under XDG_DATA_HOME.
    return home_.path() / "fresh" / "share" / "com.kickdesk.app";
  }

  test::TempDir home_;
  // Declared after home_ so the temporary directory exists when the path is built, since members
  // are initialised in declaration order.
  test::ScopedEnv data_home_{"XDG_DATA_HOME", (home_.path() / "fresh" / "share").string()};
  AppContext context_;
  RecordingShell shell_;
  Runtime runtime_{1};
  // Built from shell_ and runtime_, which are declared above it and so constructed first.
  AppHandle app_{shell_, runtime_};
  RecordingParts parts_;
};

TEST_F(SetupAppTest, FirstStartCreatesTheDataAndStartsEverythingInOrder) {
  auto result = setup();
  ASSERT_TRUE(result) << result.error();

  auto db = data_dir() / "app.db";
  ASSERT_TRUE(std::filesystem::exists(db));
  // A fresh database is at schema 5 and in WAL journal mode.
  EXPECT_EQ(pragma(db, "user_version"), "5");
  EXPECT_EQ(pragma(db, "journal_mode"), "wal");
  EXPECT_TRUE(app_.state());

  EXPECT_EQ(parts_.calls,
            (std::vector<std::string>{"secret_store", "plain_secret_move", "schedule_preload",
                                      "tray", "tray_refresher", "kickoff_reminder", "hotkey"}));
  EXPECT_EQ(parts_.registered, SCHEDULE_HOTKEY);
  EXPECT_EQ(parts_.tray_image.width, 32);
  EXPECT_EQ(parts_.tray_image.height, 32);
  // A 32 × 32 RGBA image is 32 × 32 × 4 = 4096 bytes.
  EXPECT_EQ(parts_.tray_image.rgba.size(), 4096u);
}

TEST_F(SetupAppTest, AHotKeyTakenElsewhereOnlyWarns) {
  parts_.hotkey_error = "the key combination is grabbed by another client";
  // A hot-key failure still returns success, and the hot key is the last step, so nothing after it
  // is skipped.
  EXPECT_TRUE(setup());
  EXPECT_EQ(parts_.calls.back(), "hotkey");
}

TEST_F(SetupAppTest, ANewerSchemaStopsStartUpBeforeAnyTaskOrTray) {
  std::filesystem::create_directories(data_dir());
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((data_dir() / "app.db").c_str(), &raw), SQLITE_OK);
  // Writes a schema version one above the supported 5 before start-up opens the file.
  sqlite3_exec(raw, "PRAGMA user_version = 6", nullptr, nullptr, nullptr);
  sqlite3_close(raw);

  auto result = setup();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "数据库版本(6)高于应用支持的版本(5), 请升级应用");
  EXPECT_TRUE(parts_.calls.empty());
  EXPECT_FALSE(app_.state());
}

TEST_F(SetupAppTest, ATrayThatCannotBeBuiltEndsStartUpAfterTheScheduleLoadStarted) {
  parts_.tray_error = "no session bus";
  auto result = setup();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "no session bus");
  // The preload was already spawned, but the refresher, reminder and hot key are never started.
  EXPECT_EQ(parts_.calls, (std::vector<std::string>{"secret_store", "plain_secret_move",
                                                    "schedule_preload", "tray"}));
}

TEST_F(SetupAppTest, WithoutAWindowIconStartUpEnds) {
  context_.default_window_icon.reset();
  auto result = setup();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "应用图标未配置");
  // The icon check comes after the preload and before the tray.
  EXPECT_EQ(parts_.calls,
            (std::vector<std::string>{"secret_store", "plain_secret_move", "schedule_preload"}));
}

TEST_F(SetupAppTest, ADataDirectoryThatCannotBeMadeEndsStartUp) {
  // A regular file named fresh blocks creating the directory path beneath it.
  std::ofstream(home_.path() / "fresh") << "a file where a directory belongs";
  auto blocked = setup();
  ASSERT_FALSE(blocked);
  EXPECT_FALSE(blocked.error().empty());

  test::ScopedEnv no_data_home("XDG_DATA_HOME", std::nullopt);
  test::ScopedEnv no_home("HOME", std::nullopt);
  // With neither variable set, no data directory can be worked out at all.
  auto unknown = setup();
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error(), "unknown path: no home directory");
  // Neither failure reaches any part.
  EXPECT_TRUE(parts_.calls.empty());
}

TEST(AppContext, CarriesTheMainWindowTheIconAndTheUpdater) {
  auto context = build_app_context();
  ASSERT_TRUE(context) << context.error();
  EXPECT_EQ(context->product_name, "Kickdesk");
  EXPECT_EQ(context->version, "0.1.4");
  EXPECT_EQ(context->identifier, "com.kickdesk.app");

  const WindowSpec& main = context->main_window;
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.url, "index.html");
  EXPECT_EQ(main.title, "踢讯 Kickdesk");
  EXPECT_EQ(std::tie(main.width, main.height, main.min_width, main.min_height),
            std::make_tuple(1330, 830, 900, 600));
  EXPECT_FALSE(main.decorations);
  EXPECT_TRUE(main.center);
  EXPECT_TRUE(main.resizable);
  EXPECT_TRUE(main.visible);
  EXPECT_FALSE(main.always_on_top);
  EXPECT_FALSE(main.skip_taskbar);
  EXPECT_EQ(main.background, "#0a0f0d")
      << "the page's dark background, which every start begins in";

  ASSERT_TRUE(context->default_window_icon);
  const auto& icon = *context->default_window_icon;
  ASSERT_EQ(icon.rgba.size(), 4u * 32 * 32);
  // Byte 3 is the alpha of the top-left pixel, and (16 × 32 + 16) × 4 + 3 is the alpha of the
  // pixel at row 16, column 16.
  EXPECT_EQ(icon.rgba[3], 0) << "the corner is transparent";
  EXPECT_EQ(icon.rgba[(16 * 32 + 16) * 4 + 3], 255) << "the centre is opaque";

  EXPECT_EQ(context->updater.current_version, "0.1.4");
  EXPECT_EQ(context->updater.executable, context->executable);
  EXPECT_TRUE(std::filesystem::exists(context->executable));
}

TEST(AppContext, TheUpdateEndpointCanBePointedElsewhere) {
  test::ScopedEnv endpoint("KICKDESK_UPDATE_ENDPOINT", "http://127.0.0.1:9/kickdesk/update.json");
  auto pointed = build_app_context();
  // Unsetting the variable makes the context fall back to the built-in constant.
  test::ScopedEnv no_endpoint("KICKDESK_UPDATE_ENDPOINT", std::nullopt);
  auto built_in = build_app_context();
  ASSERT_TRUE(pointed && built_in);
  EXPECT_EQ(pointed->updater.endpoint, "http://127.0.0.1:9/kickdesk/update.json");
  EXPECT_EQ(built_in->updater.endpoint, KICKDESK_UPDATE_ENDPOINT);
}

}  // namespace
}  // namespace kd
