#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/error.h"
#include "database/sqlite.h"

namespace kd {

inline constexpr std::int32_t CURRENT_SCHEMA_VERSION = 5;

// MIGRATIONS[n] holds the statements that take a database from version n to n + 1, run one after
// another, each committed on its own.
using MigrationBatch = std::span<const std::string_view>;
extern const std::array<MigrationBatch, CURRENT_SCHEMA_VERSION> MIGRATIONS;

// The `user_version` pragma as a signed 32-bit integer.
Result<std::int32_t> read_schema_version(db::Connection& connection);
Result<void> write_schema_version(db::Connection& connection, std::int32_t version);

// Brings the database up to CURRENT_SCHEMA_VERSION, one batch and version write at a time.
// Refuses a database that is newer than this program or has a negative version, touching nothing.
Result<void> migrate_schema(db::Connection& connection);

}  // namespace kd
