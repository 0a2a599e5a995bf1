/*
 * Keeps the followed team codes in the favorites table, passing each code through
 * normalize_team_code before it is written or deleted.
 */
#include "services/tournament/favorites.h"

#include "services/tournament/team_table.h"

namespace kd {

Result<std::vector<std::string>> get_favorites(AppState& state) {
  auto db = TRY(state.lock_db());
  auto query = TRY(db->prepare("SELECT team_code FROM favorites ORDER BY created_at, team_code"));
  std::vector<std::string> codes;
  while (TRY(query.step())) codes.push_back(TRY(query.column_text(0)));
  return codes;
}

Result<void> add_favorite(AppState& state, std::string_view code) {
  std::string normalized = normalize_team_code(code);
  if (normalized.empty()) return fail(AppError::invalid_input(std::string(EMPTY_TEAM_CODE_TEXT)));
  auto db = TRY(state.lock_db());
  auto insert = TRY(db->prepare("INSERT OR IGNORE INTO favorites (team_code) VALUES (?1)"));
  TRY(insert.bind(1, normalized));
  // INSERT OR IGNORE makes adding a code that is already followed a no-op that still succeeds.
  return insert.run();
}

Result<bool> remove_favorite(AppState& state, std::string_view code) {
  // An empty code is not refused here; it simply matches no row and answers false.
  std::string normalized = normalize_team_code(code);
  auto db = TRY(state.lock_db());
  auto remove = TRY(db->prepare("DELETE FROM favorites WHERE team_code = ?1"));
  TRY(remove.bind(1, normalized));
  TRY(remove.run());
  // changes() counts the rows touched by the delete just run, so a code that is not followed
  // answers false.
  return db->changes() > 0;
}

}  // namespace kd
