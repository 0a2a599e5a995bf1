/*
 * Binds the two score commands; refresh passes the current UTC time to its service, while backfill
 * takes only the state.
 */
#include "commands/score_commands.h"

#include "services/feeds/score_refresh.h"

namespace kd {

namespace {

Reply refresh_scores_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  // The time is taken each time the body runs, not when it is registered.
  return respond(refresh_scores(*state, utc_now()));
}

Reply backfill_scores_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(backfill_scores(*state));
}

}  // namespace

void register_score_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("refresh_scores", refresh_scores_command);
  dispatcher.register_body("backfill_scores", backfill_scores_command);
}

}  // namespace kd
