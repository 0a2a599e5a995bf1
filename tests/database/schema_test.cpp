#include "database/schema.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/database.h"
#include "support/files.h"
#include "support/fixtures.h"

namespace kd {
namespace {

using test::open_plain;
using test::query_text_rows;

// The tables as this program must leave them, written out by hand.
struct Column {
  std::string name;
  std::string type;
  bool not_null;
  // The declared default as its SQL text, e.g. the quoted string '' or the word NULL; nullopt when
  // no default is declared.
  std::optional<std::string> default_value;
  // True for any nonzero pk position; every table listed has a single-column key.
  bool primary_key;
  bool operator==(const Column&) const = default;
};

// A function-local static keeps the tables in a fixed order. Columns are listed in declaration
// order, which is the cid order that table_columns reads.
const std::vector<std::pair<std::string, std::vector<Column>>>& expected_tables() {
  static const std::vector<std::pair<std::string, std::vector<Column>>> tables = {
      {"app_config",
       {{"key", "TEXT", false, std::nullopt, true},
        {"value", "TEXT", true, std::nullopt, false},
        {"created_at", "TEXT", true, "datetime('now', 'localtime')", false},
        {"updated_at", "TEXT", true, "datetime('now', 'localtime')", false},
        {"deleted_at", "TEXT", false, "NULL", false}}},
      {"teams",
       {{"code", "TEXT", false, std::nullopt, true},
        {"name_zh", "TEXT", true, std::nullopt, false},
        {"name_en", "TEXT", true, std::nullopt, false},
        {"group_name", "TEXT", true, "''", false},
        {"updated_at", "TEXT", true, "datetime('now')", false}}},
      {"matches",
       {{"id", "INTEGER", false, std::nullopt, true},
        {"utc_kickoff", "TEXT", true, std::nullopt, false},
        {"stage", "TEXT", true, "'group'", false},
        {"group_name", "TEXT", true, "''", false},
        {"home", "TEXT", true, "''", false},
        {"away", "TEXT", true, "''", false},
        {"home_score", "INTEGER", false, "NULL", false},
        {"away_score", "INTEGER", false, "NULL", false},
        {"status", "TEXT", true, "'SCHEDULED'", false},
        {"venue", "TEXT", true, "''", false},
        {"updated_at", "TEXT", true, "datetime('now')", false}}},
      {"favorites",
       {{"team_code", "TEXT", false, std::nullopt, true},
        {"created_at", "TEXT", true, "datetime('now')", false}}},
      {"predictions",
       {{"match_id", "INTEGER", false, std::nullopt, true},
        {"pick", "TEXT", true, std::nullopt, false},
        {"created_at", "TEXT", true, "datetime('now')", false}}},
  };
  return tables;
}

// (type, name, table) of every schema object; the automatic indexes back the text primary keys.
const std::vector<std::vector<std::string>> EXPECTED_OBJECTS = {
    {"index", "idx_matches_group", "matches"},
    {"index", "idx_matches_kickoff", "matches"},
    {"index", "idx_matches_stage", "matches"},
    {"index", "sqlite_autoindex_app_config_1", "app_config"},
    {"index", "sqlite_autoindex_favorites_1", "favorites"},
    {"index", "sqlite_autoindex_teams_1", "teams"},
    {"table", "app_config", "app_config"},
    {"table", "favorites", "favorites"},
    {"table", "matches", "matches"},
    {"table", "predictions", "predictions"},
    {"table", "teams", "teams"},
};

// Reads a table's columns in declaration order. notnull is quoted because it is an SQL keyword. An
// unknown table yields no rows and so an empty vector.
std::vector<Column> table_columns(db::Connection& connection, const std::string& table) {
  auto statement = connection.prepare(
      "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid");
  EXPECT_TRUE(statement);
  EXPECT_TRUE(statement->bind(1, table));
  std::vector<Column> columns;
  // step yields whether a row is available; value() on a failed step ends the test instead of
  // looping.
  while (statement->step().value()) {
    columns.push_back({statement->column_text(0).value(), statement->column_text(1).value(),
                       statement->column_int(2).value() != 0,
                       statement->column_optional_text(3).value(),
                       statement->column_int(4).value() != 0});
  }
  return columns;
}

void expect_current_schema(db::Connection& connection) {
  EXPECT_EQ(read_schema_version(connection).value(), 5);
  // Ordering by type and then name sorts indexes before tables, so the whole catalogue compares as
  // one list.
  EXPECT_EQ(query_text_rows(connection,
                            "SELECT type, name, tbl_name FROM sqlite_master ORDER BY type, name"),
            EXPECTED_OBJECTS);
  for (const auto& [table, columns] : expected_tables()) {
    SCOPED_TRACE(table);
    EXPECT_EQ(table_columns(connection, table), columns);
  }
  const std::vector<std::vector<std::string>> index_columns = {
      {"idx_matches_group", "group_name"},
      {"idx_matches_kickoff", "utc_kickoff"},
      {"idx_matches_stage", "stage"},
  };
  EXPECT_EQ(
      query_text_rows(connection,
                      "SELECT m.name, i.name FROM sqlite_master m, pragma_index_info(m.name) i"
                      " WHERE m.name LIKE 'idx_%' ORDER BY m.name, i.seqno"),
      index_columns);
}

// Leaves out soft-deleted rows, those with deleted_at set, and sorts by key to compare with SEEDS.
std::vector<std::vector<std::string>> live_settings(db::Connection& connection) {
  return query_text_rows(connection,
                         "SELECT key, value FROM app_config WHERE deleted_at IS NULL ORDER BY key");
}

// The settings a migration must leave live, in key order.
const std::vector<std::vector<std::string>> SEEDS = {
    {"language", "zh-CN"}, {"sidebar_collapsed", "false"}, {"theme", "light"}};

// A database as an older program left it: the batches up to `version` applied.
void build_at_version(db::Connection& connection, int version) {
  // Batch b takes a database from version b to b+1, so applying batches 0 to version-1 builds that
  // version. An ASSERT in this void helper returns from the helper only.
  for (int batch = 0; batch < version; ++batch) {
    for (std::string_view statement : MIGRATIONS[batch]) ASSERT_TRUE(connection.execute(statement));
  }
  ASSERT_TRUE(write_schema_version(connection, version));
}

TEST(MigrateSchema, EveryStoredVersionEndsAtTheCurrentSchemaWithTheSeeds) {
  // Covers version 0, where nothing was applied, through the current version, where every batch
  // has already run.
  for (int version = 0; version <= CURRENT_SCHEMA_VERSION; ++version) {
    SCOPED_TRACE(version);
    test::TempDir dir;
    db::Connection connection = open_plain(dir.path() / "app.db");
    build_at_version(connection, version);
    ASSERT_TRUE(migrate_schema(connection));
    expect_current_schema(connection);
    EXPECT_EQ(live_settings(connection), SEEDS);
  }
}

TEST(MigrateSchema, KeepsSettingsThatOlderVersionsStored) {
  struct Case {
    int version;
    const char* create;  // how that version's program left app_config
  };
  const Case cases[] = {
      // Version 0 with the table already there: only the missing seeds are added.
      {0,
       "CREATE TABLE app_config (key TEXT PRIMARY KEY, value TEXT NOT NULL,"
       " created_at TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),"
       " updated_at TEXT NOT NULL DEFAULT (datetime('now', 'localtime')))"},
      // Version 1 rows get deleted_at NULL from the new column's default.
      {1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    test::TempDir dir;
    db::Connection connection = open_plain(dir.path() / "app.db");
    // Only the version-0 case creates app_config here, since at version 0 no batch has run.
    if (c.create != nullptr) {
      ASSERT_TRUE(connection.execute(c.create));
    }
    build_at_version(connection, c.version);
    // INSERT OR REPLACE overrides a seed the batches may already have written: 'dark' must survive
    // in place of the seeded 'light'.
    ASSERT_TRUE(
        connection.execute("INSERT OR REPLACE INTO app_config (key, value) VALUES ('theme', "
                           "'dark'), ('custom', 'x')"));
    ASSERT_TRUE(migrate_schema(connection));
    expect_current_schema(connection);
    const std::vector<std::vector<std::string>> expected = {
        {"custom", "x"}, {"language", "zh-CN"}, {"sidebar_collapsed", "false"}, {"theme", "dark"}};
    // The stored theme wins over its seed and the custom key stays, so seeding adds only keys that
    // are absent.
    EXPECT_EQ(live_settings(connection), expected);
  }
}

TEST(MigrateSchema, RefusesUnknownVersionsWithoutTouchingTheFile) {
  // 6 is above the supported version and -1 is no version at all; both give INTERNAL, each with
  // its own text.
  const std::pair<int, std::string> cases[] = {
      {6, "数据库版本(6)高于应用支持的版本(5), 请升级应用"},
      {-1, "未知的数据库版本: -1"},
  };
  for (const auto& [version, text] : cases) {
    SCOPED_TRACE(version);
    test::TempDir dir;
    auto path = dir.path() / "app.db";
    {
      db::Connection connection = open_plain(path);
      ASSERT_TRUE(connection.execute("CREATE TABLE newer (x TEXT)"));
      ASSERT_TRUE(write_schema_version(connection, version));
    }
    // The whole file is read before the call; equality afterwards shows that migrate_schema wrote
    // nothing.
    std::string before = test::read_text_file(path);

    db::Connection connection = open_plain(path);
    auto outcome = migrate_schema(connection);
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().code(), "INTERNAL");
    EXPECT_EQ(outcome.error().message(), text);
    EXPECT_EQ(test::read_text_file(path), before);
  }
}

TEST(MigrateSchema, RerunOfTheColumnBatchFailsAndKeepsTheVersion) {
  test::TempDir dir;
  db::Connection connection = open_plain(dir.path() / "app.db");
  // A fresh database is fully migrated, then its version is set back to 1 so that the next run
  // replays the batch that adds deleted_at again.
  ASSERT_TRUE(migrate_schema(connection));
  // As if the version write after batch 2 had been lost.
  ASSERT_TRUE(write_schema_version(connection, 1));

  auto outcome = migrate_schema(connection);
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error().code(), "DATABASE_ERROR");
  EXPECT_EQ(outcome.error().message(), "数据库错误: duplicate column name: deleted_at");
  // The failed batch did not advance the stored version.
  EXPECT_EQ(read_schema_version(connection).value(), 1);
}

}  // namespace
}  // namespace kd
