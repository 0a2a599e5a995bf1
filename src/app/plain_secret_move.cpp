/*
 * Moves plain secrets out of app_config and rebuilds app.db, starting on a blocking worker. An
 * attempt whose rebuild does not report Done is run again a second later, up to 60 more times.
 */
#include "app/plain_secret_move.h"

#include <fmt/format.h>

#include <chrono>

#include "config/secrets.h"
#include "database/rebuild.h"
#include "services/feeds/schedule_load.h"
#include "util/log.h"

namespace kd {

namespace {

constexpr std::chrono::seconds REBUILD_RETRY_DELAY{1};
constexpr int REBUILD_RETRIES = 60;

Result<db::Rebuild> rebuild(AppState& state) {
  auto db = TRY(state.lock_db());
  return db::rebuild_file(*db);
}

void move_and_rebuild(AppHandle& app, int retries_left) {
  // Each retry repeats the move as well as the rebuild. With 60 retries plus the first try, there
  // are at most 61 attempts about a second apart.
  if (move_plain_secrets_and_rebuild(*get_app_state(app)) || retries_left == 0) return;
  app.runtime().after(REBUILD_RETRY_DELAY,
                      [&app, retries_left] { move_and_rebuild(app, retries_left - 1); });
}

}  // namespace

bool move_plain_secrets_and_rebuild(AppState& state) {
  // When the move changed no row there is nothing to rebuild, and this counts as success.
  if (!move_plain_secrets(state)) return true;
  auto rebuilt = rebuild(state);
  // A failed lock or rebuild is logged and reported as finished, so it is not retried.
  if (!rebuilt) {
    log::warn(log::APP, fmt::format("移出明文凭据后重建数据库失败: {}", rebuilt.error().message()));
    return true;
  }
  return *rebuilt == db::Rebuild::Done;
}

void spawn_plain_secret_move(AppHandle& app) {
  app.runtime().spawn_blocking([&app] { move_and_rebuild(app, REBUILD_RETRIES); });
}

}  // namespace kd
