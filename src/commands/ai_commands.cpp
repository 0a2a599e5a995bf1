/*
 * Binds the six AI commands to the dispatcher. Each body first gets the shared state, then reads
 * its arguments in order and stops at the first rejection through TRY. It answers through respond:
 * a service failure becomes the error payload, and a success is written either straight as JSON or
 * by the record's own writer.
 */
#include "commands/ai_commands.h"

#include "services/ai/ai_profile.h"
#include "services/ai/ai_profile_store.h"
#include "services/ai/assistant.h"

namespace kd {

namespace {

// The profile comes from the input argument. A missing key, or a value read_ai_profile refuses,
// becomes the shell's plain-text rejection.
std::expected<AiProfile, nlohmann::ordered_json> read_ai_profile_arg(const CommandArgs& args) {
  return args.value<AiProfile>("input", read_ai_profile);
}

Reply ai_ask_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  auto question = TRY(args.text("question"));
  // matchId may be absent or null, which gives no match; a value that is not an integer is
  // rejected before the question is asked.
  auto match_id = TRY(args.optional_i64("matchId"));
  return respond(ai_ask(*state, question, match_id));
}

Reply get_ai_config_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  // The loaded profile goes straight to the status writer, with no error branch.
  return write_ai_config_status(to_ai_config_status(load_ai_profile(*state)));
}

Reply save_ai_config_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  auto input = TRY(read_ai_profile_arg(args));
  // A successful save answers with a config status record, written by write_ai_config_status.
  return respond(save_ai_config(*state, input), write_ai_config_status);
}

Reply clear_ai_config_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(clear_ai_config(*state));
}

Reply export_ai_config_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(export_ai_config(*state));
}

Reply test_ai_config_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  auto input = TRY(read_ai_profile_arg(args));
  // The test runs against the profile in the input rather than the stored one, and its result is
  // written as a test-result record.
  return respond(test_ai_config(*state, input), write_ai_test_result);
}

}  // namespace

void register_ai_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("ai_ask", ai_ask_command);
  dispatcher.register_body("get_ai_config", get_ai_config_command);
  dispatcher.register_body("save_ai_config", save_ai_config_command);
  dispatcher.register_body("clear_ai_config", clear_ai_config_command);
  dispatcher.register_body("export_ai_config", export_ai_config_command);
  dispatcher.register_body("test_ai_config", test_ai_config_command);
}

}  // namespace kd
