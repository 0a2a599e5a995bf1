/*
 * Binds the favorites and prediction commands to thin bodies. Each body reads the app state and
 * then its named arguments in order, passes them to a tournament service and wraps the result with
 * respond.
 */
#include "commands/picks_commands.h"

#include "services/tournament/favorites.h"
#include "services/tournament/predictions.h"

namespace kd {

namespace {

Reply get_favorites_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(get_favorites(*state));
}

// Each TRY returns the argument error at once, so the service is called only after both the state
// and code have been read.
Reply add_favorite_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  auto code = TRY(args.text("code"));
  return respond(add_favorite(*state, code));
}

Reply remove_favorite_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  auto code = TRY(args.text("code"));
  return respond(remove_favorite(*state, code));
}

Reply save_prediction_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  // matchId is read as a 64-bit integer and pick as text; if either is missing or of the wrong
  // type, the call ends before save_prediction.
  auto match_id = TRY(args.i64("matchId"));
  auto pick = TRY(args.text("pick"));
  return respond(save_prediction(*state, match_id, pick));
}

// The list and stats replies give respond an explicit writer that turns their results into JSON.
Reply get_predictions_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(load_predictions(*state), write_predictions);
}

Reply get_prediction_stats_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(get_prediction_stats(*state), write_prediction_stats);
}

}  // namespace

void register_picks_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("get_favorites", get_favorites_command);
  dispatcher.register_body("add_favorite", add_favorite_command);
  dispatcher.register_body("remove_favorite", remove_favorite_command);
  dispatcher.register_body("save_prediction", save_prediction_command);
  dispatcher.register_body("get_predictions", get_predictions_command);
  dispatcher.register_body("get_prediction_stats", get_prediction_stats_command);
}

}  // namespace kd
