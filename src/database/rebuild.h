#pragma once

#include "core/error.h"
#include "database/sqlite.h"

namespace kd::db {

enum class Rebuild {
  // The file was written anew. A reader that still holds an older snapshot keeps the part of the
  // log it reads in place; the close of the last connection folds that back.
  Done,
  // Another connection was writing, so nothing was done.
  Busy,
};

// Writes the database file anew from what it holds now (VACUUM), so that nothing deleted or
// overwritten before stays in a page or on the freelist, then folds the log back into the file and
// empties it. It never waits on another connection's lock; the connection's busy timeout is as
// before afterwards.
Result<Rebuild> rebuild_file(Connection& connection);

}  // namespace kd::db
