#pragma once

#include <filesystem>

#include "core/error.h"
#include "database/sqlite.h"

namespace kd {

// Read-write, create when absent, URI file names, no SQLite connection mutex: the mutex of
// AppState is the one guard of the connection.
inline constexpr int DB_OPEN_FLAGS =
    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
static_assert(DB_OPEN_FLAGS == 0x8046);
// How long a statement waits for another process's lock before failing as busy.
inline constexpr int DB_BUSY_TIMEOUT_MS = 5000;

// Opens app.db (or any database file), switches to write-ahead logging and migrates the schema.
Result<db::Connection> init_database(const std::filesystem::path& path);

}  // namespace kd
