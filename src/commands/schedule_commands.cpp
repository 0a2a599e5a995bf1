/*
 * Binds the schedule, team, standings, bracket and overview queries as commands: each body reads
 * the app state, calls one tournament service and hands the result, with a JSON writer, to
 * respond.
 */
#include "commands/schedule_commands.h"

#include "models/match_json.h"
#include "models/team_json.h"
#include "services/tournament/bracket.h"
#include "services/tournament/schedule_queries.h"
#include "services/tournament/standings.h"
#include "services/tournament/team_store.h"

namespace kd {

namespace {

Reply get_schedule_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  // optional_value reads the filter argument through read_schedule_filter; a read error ends the
  // call through TRY before get_schedule runs.
  auto filter = TRY(args.optional_value<ScheduleFilter>("filter", read_schedule_filter));
  return respond(get_schedule(*state, filter), write_matches);
}

// get_schedule and get_today_matches share write_matches, so both answer with the same match JSON.
Reply get_today_matches_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(get_today_matches(*state), write_matches);
}

Reply get_teams_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(load_all_teams(*state), write_teams);
}

Reply get_standings_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(build_standings(*state), write_group_standings);
}

Reply get_bracket_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(build_bracket(*state), write_bracket);
}

Reply get_overview_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(build_overview(*state), write_overview);
}

}  // namespace

void register_schedule_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("get_schedule", get_schedule_command);
  dispatcher.register_body("get_today_matches", get_today_matches_command);
  dispatcher.register_body("get_teams", get_teams_command);
  dispatcher.register_body("get_standings", get_standings_command);
  dispatcher.register_body("get_bracket", get_bracket_command);
  dispatcher.register_body("get_overview", get_overview_command);
}

}  // namespace kd
