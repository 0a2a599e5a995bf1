#include "database/schema.h"

#include <fmt/format.h>

#include <limits>

#include "util/log.h"

namespace kd {

namespace {

// Version 0 to 1: the key-value settings table and three default rows; INSERT OR IGNORE keeps any
// value already stored under those keys.
constexpr std::string_view BATCH_1[] = {
    "CREATE TABLE IF NOT EXISTS app_config ("
    " key TEXT PRIMARY KEY,"
    " value TEXT NOT NULL,"
    " created_at TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),"
    " updated_at TEXT NOT NULL DEFAULT (datetime('now', 'localtime')))",
    "INSERT OR IGNORE INTO app_config (key, value) VALUES ('theme', 'light')",
    "INSERT OR IGNORE INTO app_config (key, value) VALUES ('language', 'zh-CN')",
    "INSERT OR IGNORE INTO app_config (key, value) VALUES ('sidebar_collapsed', 'false')",
};

// SQLite has no IF NOT EXISTS for columns, so this batch cannot run twice.
constexpr std::string_view BATCH_2[] = {
    "ALTER TABLE app_config ADD COLUMN deleted_at TEXT DEFAULT NULL",
};

// Version 2 to 3: scores are NULL until known and kickoff times are text, with one index each on
// kickoff, group and stage.
constexpr std::string_view BATCH_3[] = {
    "CREATE TABLE IF NOT EXISTS teams ("
    " code TEXT PRIMARY KEY,"
    " name_zh TEXT NOT NULL,"
    " name_en TEXT NOT NULL,"
    " group_name TEXT NOT NULL DEFAULT '',"
    " updated_at TEXT NOT NULL DEFAULT (datetime('now')))",
    "CREATE TABLE IF NOT EXISTS matches ("
    " id INTEGER PRIMARY KEY,"
    " utc_kickoff TEXT NOT NULL,"
    " stage TEXT NOT NULL DEFAULT 'group',"
    " group_name TEXT NOT NULL DEFAULT '',"
    " home TEXT NOT NULL DEFAULT '',"
    " away TEXT NOT NULL DEFAULT '',"
    " home_score INTEGER DEFAULT NULL,"
    " away_score INTEGER DEFAULT NULL,"
    " status TEXT NOT NULL DEFAULT 'SCHEDULED',"
    " venue TEXT NOT NULL DEFAULT '',"
    " updated_at TEXT NOT NULL DEFAULT (datetime('now')))",
    "CREATE INDEX IF NOT EXISTS idx_matches_kickoff ON matches (utc_kickoff)",
    "CREATE INDEX IF NOT EXISTS idx_matches_group ON matches (group_name)",
    "CREATE INDEX IF NOT EXISTS idx_matches_stage ON matches (stage)",
};

constexpr std::string_view BATCH_4[] = {
    "CREATE TABLE IF NOT EXISTS favorites ("
    " team_code TEXT PRIMARY KEY,"
    " created_at TEXT NOT NULL DEFAULT (datetime('now')))",
};

constexpr std::string_view BATCH_5[] = {
    "CREATE TABLE IF NOT EXISTS predictions ("
    " match_id INTEGER PRIMARY KEY,"
    " pick TEXT NOT NULL,"
    " created_at TEXT NOT NULL DEFAULT (datetime('now')))",
};

// The log line of the step that leaves version v.
std::string_view step_line(std::int32_t from) {
  // Every version from 4 upward gets the last line; migrate_schema only passes 0 to 4, since it
  // stops at CURRENT_SCHEMA_VERSION and rejects larger or negative versions first.
  switch (from) {
    case 0: return "数据库迁移: v0 -> v1";
    case 1: return "数据库迁移: v1 -> v2（软删除支持）";
    case 2: return "数据库迁移: v2 -> v3（世界杯 teams/matches 表）";
    case 3: return "数据库迁移: v3 -> v4（favorites 关注球队表）";
    default: return "数据库迁移: v4 -> v5（predictions 我的竞猜表，纯本地虚拟）";
  }
}

}  // namespace

// The array's length is CURRENT_SCHEMA_VERSION, so raising the version without listing another
// batch leaves the last element an empty span that runs no statements.
const std::array<MigrationBatch, CURRENT_SCHEMA_VERSION> MIGRATIONS = {
    MigrationBatch(BATCH_1), MigrationBatch(BATCH_2), MigrationBatch(BATCH_3),
    MigrationBatch(BATCH_4), MigrationBatch(BATCH_5),
};

Result<std::int32_t> read_schema_version(db::Connection& connection) {
  db::Statement statement = TRY(connection.prepare("PRAGMA user_version"));
  // A missing row is reported as a database error rather than read as version 0.
  if (!TRY(statement.step())) return fail(AppError::database("Query returned no rows"));
  std::int64_t version = TRY(statement.column_int(0));
  // Range-checked so that the narrowing cast below cannot wrap a 64-bit value.
  if (version < std::numeric_limits<std::int32_t>::min() ||
      version > std::numeric_limits<std::int32_t>::max()) {
    return fail(AppError::database(fmt::format("Integer {} out of range at index 0", version)));
  }
  return static_cast<std::int32_t>(version);
}

Result<void> write_schema_version(db::Connection& connection, std::int32_t version) {
  // The version is written into the SQL text itself; as an int32 it can only put digits and a
  // leading minus sign there.
  return connection.execute(fmt::format("PRAGMA user_version = {}", version));
}

Result<void> migrate_schema(db::Connection& connection) {
  std::int32_t version = TRY(read_schema_version(connection));
  while (version != CURRENT_SCHEMA_VERSION) {
    if (version > CURRENT_SCHEMA_VERSION) {
      return fail(AppError::custom(fmt::format("数据库版本({})高于应用支持的版本({}), 请升级应用",
                                               version, CURRENT_SCHEMA_VERSION)));
    }
    // Checked after the upper bound so that a negative number never indexes MIGRATIONS.
    if (version < 0) return fail(AppError::custom(fmt::format("未知的数据库版本: {}", version)));
    log::info(log::SCHEMA, step_line(version));
    for (std::string_view statement : MIGRATIONS[static_cast<std::size_t>(version)]) {
      TRY(connection.execute(statement));
    }
    TRY(write_schema_version(connection, version + 1));
    // Reading the stored version back makes the loop follow what the file holds; a new file at 0
    // runs batches 0 through 4 and ends at 5.
    version = TRY(read_schema_version(connection));
  }
  log::info(log::SCHEMA, fmt::format("数据库迁移完成, 当前版本: {}", version));
  return {};
}

}  // namespace kd
