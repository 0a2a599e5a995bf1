/*
 * Binds the three rating-analysis commands. Each reads the shared state and runs its service; a
 * success is written by the record's own writer and a failure becomes the error payload.
 */
#include "commands/analysis_commands.h"

#include "services/analysis/match_analysis.h"
#include "services/analysis/pick_hints.h"
#include "services/analysis/track_record.h"

namespace kd {

namespace {

Reply get_match_analysis_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  // matchId is required: a missing key or a non-integer value is rejected before any analysis
  // runs.
  auto match_id = TRY(args.i64("matchId"));
  return respond(build_match_analysis(*state, match_id), write_match_analysis);
}

Reply get_ai_track_record_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(get_ai_track_record(*state), write_track_record);
}

Reply get_pick_hints_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(get_pick_hints(*state), write_pick_hints);
}

}  // namespace

void register_analysis_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("get_match_analysis", get_match_analysis_command);
  dispatcher.register_body("get_ai_track_record", get_ai_track_record_command);
  dispatcher.register_body("get_pick_hints", get_pick_hints_command);
}

}  // namespace kd
