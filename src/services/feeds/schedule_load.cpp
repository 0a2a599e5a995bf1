/*
 * Loads the tournament schedule on a background task and tells the shell how it went.
 * preload_schedule counts the stored matches to learn whether a cache exists, then imports the
 * openfootball document through refresh_from_openfootball. It reports success with a ready event
 * or failure with an error event, and then runs the football-data refresh, which emits another
 * ready event only when it updated matches. An import failure while a cache exists is logged and
 * counted as success, so the ready event still goes out.
 */
#include "services/feeds/schedule_load.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

#include "services/feeds/football_data.h"
#include "services/feeds/schedule_sources.h"
#include "services/tournament/match_store.h"
#include "services/tournament/team_store.h"
#include "util/log.h"

namespace kd {

namespace {

// The outcome of counting and importing: whether the import was the first, or the error.
Result<bool> count_and_import(AppState& state) {
  // A failing count returns its error before any fetch is tried; a count above zero is what marks
  // a cache.
  const std::int64_t count = TRY(count_stored_matches(state));
  return refresh_from_openfootball(state, count > 0);
}

void report(AppHandle& app, const Result<bool>& outcome) {
  // A true value means the import was the first, with no cache before it; false means a cache
  // existed, whether or not the refresh succeeded.
  if (outcome) {
    log::info(log::APP, *outcome ? "赛程预载完成（首次）" : "本地已有赛程缓存（或刷新沿用缓存）");
    emit_schedule_ready(app);
    return;
  }
  const std::string text = outcome.error().message();
  log::warn(log::APP, fmt::format("赛程预载失败（无本地缓存）: {}", text));
  // The error text is sent as the event payload as well as being logged.
  app.shell().emit(SCHEDULE_ERROR_EVENT, text);
}

void football_data_step(AppHandle& app, AppState& state) {
  // Failures here are only logged and never become an error event, because the schedule has
  // already been reported by this point.
  auto updated = refresh_from_football_data(state, read_football_data_token(state));
  if (!updated) {
    log::warn(log::APP,
              fmt::format("football-data 增量刷新失败（忽略）: {}", updated.error().message()));
    return;
  }
  // A refresh that changed no match emits nothing, so listeners reload only on real updates.
  if (*updated > 0) {
    log::info(log::APP, fmt::format("football-data 增量刷新：{} 场更新", *updated));
    emit_schedule_ready(app);
  }
}

Result<void> import_document(AppState& state) {
  // The whole document is fetched and converted before any write, so a fetch failure leaves both
  // tables untouched.
  const ConvertedSchedule schedule = convert_openfootball_doc(TRY(fetch_openfootball_doc()));
  TRY(write_schedule(state, schedule));
  log::info(log::SCHEDULE, fmt::format("openfootball 赛程刷新完成：{} 场入库（覆盖旧队码映射）",
                                       schedule.matches.size()));
  return {};
}

}  // namespace

std::shared_ptr<AppState> get_app_state(AppHandle& app) {
  std::shared_ptr<AppState> state = app.state();
  if (!state) {
    std::fputs("the shared state is not placed\n", stderr);
    std::abort();
  }
  return state;
}

Result<void> write_schedule(AppState& state, const ConvertedSchedule& schedule) {
  TRY(upsert_teams(state, schedule.teams));
  return upsert_matches(state, schedule.matches);
}

Result<std::int64_t> count_stored_matches(AppState& state) {
  DbGuard db = TRY(state.lock_db());
  db::Statement query = TRY(db->prepare("SELECT COUNT(*) FROM matches"));
  // COUNT(*) yields one row; getting no row at all is treated as a database error rather than as
  // zero.
  if (!TRY(query.step())) return fail(AppError::database("Query returned no rows"));
  return query.column_int(0);
}

Result<bool> refresh_from_openfootball(AppState& state, bool had_cache) {
  auto imported = import_document(state);
  // Success answers true only when there was no cache: a count of 0 gives had_cache false, and the
  // result is true (first import).
  if (imported) return !had_cache;
  // Without a cache the failure becomes the caller's error; with one, it is logged and the cached
  // schedule stands.
  if (!had_cache) return fail(std::move(imported).error());
  log::warn(log::SCHEDULE,
            fmt::format("openfootball 刷新失败，沿用本地缓存: {}", imported.error().message()));
  return false;
}

void emit_schedule_ready(AppHandle& app) { app.shell().emit(SCHEDULE_READY_EVENT, nullptr); }

void preload_schedule(AppHandle& app) {
  const std::shared_ptr<AppState> state = get_app_state(app);
  report(app, count_and_import(*state));
  football_data_step(app, *state);
}

void spawn_schedule_preload(AppHandle& app) {
  // The lambda captures app by reference, so the handle must outlive the spawned task.
  app.runtime().spawn_blocking([&app] { preload_schedule(app); });
}

}  // namespace kd
