/*
 * Routes a named command from the page to its registered body, and runs that body in the way the
 * fixed table gives for the name. register_body fills the map from name to body and aborts on any
 * name that is not in the table, so every body that dispatch finds also has a run mode. dispatch
 * looks the name up in the table and then in the map. It then either answers inline or hands a
 * task to the runtime; a model call first takes a place from the shared limit. run_page_call wraps
 * dispatch for the page, turning a reply into a success or failure answer and an unknown name into
 * the not-found text.
 */
#include "commands/dispatcher.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace kd {

// The size 31 is part of the type, so adding a command means raising it here and in the header; a
// brace list one entry short would leave a trailing entry with an empty name and the Inline mode.
const std::array<CommandEntry, 31>& command_table() {
  static constexpr std::array<CommandEntry, 31> table{{
      {"greet", RunMode::Inline},
      {"get_system_info", RunMode::Inline},
      {"get_all_config", RunMode::CredentialOrder},
      {"get_config", RunMode::CredentialOrder},
      {"set_config", RunMode::CredentialOrder},
      {"delete_config", RunMode::CredentialOrder},
      {"get_schedule", RunMode::Inline},
      {"get_today_matches", RunMode::Inline},
      {"get_teams", RunMode::Inline},
      {"reload_schedule", RunMode::NetworkTask},
      {"get_standings", RunMode::Inline},
      {"get_bracket", RunMode::Inline},
      {"get_overview", RunMode::Inline},
      {"refresh_scores", RunMode::NetworkTask},
      {"backfill_scores", RunMode::NetworkTask},
      {"toggle_ticker", RunMode::Task},
      {"get_favorites", RunMode::Inline},
      {"add_favorite", RunMode::Inline},
      {"remove_favorite", RunMode::Inline},
      {"save_prediction", RunMode::Inline},
      {"get_predictions", RunMode::Inline},
      {"get_prediction_stats", RunMode::Inline},
      {"get_match_analysis", RunMode::Inline},
      {"get_ai_track_record", RunMode::Inline},
      {"get_pick_hints", RunMode::Inline},
      {"ai_ask", RunMode::ModelCall},
      {"get_ai_config", RunMode::CredentialOrder},
      {"save_ai_config", RunMode::CredentialOrder},
      {"clear_ai_config", RunMode::CredentialOrder},
      {"export_ai_config", RunMode::CredentialOrder},
      {"test_ai_config", RunMode::ModelCall},
  }};
  return table;
}

std::string command_not_found_text(std::string_view name) {
  return fmt::format("Command {} not found", name);
}

// insert_or_assign means that registering the same name twice keeps the later body.
void Dispatcher::register_body(std::string_view name, CommandBody body) {
  for (const auto& entry : command_table()) {
    if (entry.name == name) {
      bodies_.insert_or_assign(std::string(name), std::move(body));
      return;
    }
  }
  // Printed with an explicit length because a string_view need not end in a NUL.
  std::fprintf(stderr, "no command named %.*s\n", static_cast<int>(name.size()), name.data());
  std::abort();
}

// Both the table and the body map must hold the name; otherwise the result is false and respond is
// never called.
bool Dispatcher::dispatch(std::string_view name, nlohmann::json args, Responder respond) {
  const CommandEntry* entry = nullptr;
  for (const auto& candidate : command_table()) {
    if (candidate.name == name) {
      entry = &candidate;
      break;
    }
  }
  if (entry == nullptr) return false;
  auto body = bodies_.find(name);
  if (body == bodies_.end()) return false;

  // Inline bodies run on the caller's thread, so respond has been called before dispatch returns.
  if (entry->mode == RunMode::Inline) {
    respond(body->second(CommandArgs(entry->name, args, app_)));
    return true;
  }
  if (entry->mode == RunMode::ModelCall) {
    run_model_call(*entry, body->second, std::move(args), std::move(respond));
    return true;
  }
  // The task owns copies of the body, the args and the responder, and entry points into the static
  // table, so all of them stay valid after dispatch returns; app_ is reached through this, so the
  // dispatcher must outlive its tasks.
  auto task = [this, entry, run = body->second, args = std::move(args),
               respond = std::move(respond)] {
    respond(run(CommandArgs(entry->name, args, app_)));
  };
  Runtime& runtime = app_.runtime();
  // Inline and ModelCall have already returned, so Task goes to spawn, NetworkTask to
  // spawn_blocking, and the only mode left, CredentialOrder, to spawn_blocking_in_order.
  if (entry->mode == RunMode::Task) {
    runtime.spawn(std::move(task));
  } else if (entry->mode == RunMode::NetworkTask) {
    runtime.spawn_blocking(std::move(task));
  } else {
    runtime.spawn_blocking_in_order(std::move(task));
  }
  return true;
}

void Dispatcher::run_model_call(const CommandEntry& entry, const CommandBody& body,
                                nlohmann::json args, Responder respond) {
  // take gives nothing once MODEL_CALLS_AT_ONCE calls hold places; the caller is then refused at
  // once and no thread starts.
  std::optional<ModelCallPlace> place = model_calls_.take();
  if (!place) {
    respond(reject(AppError::custom(std::string(TOO_MANY_MODEL_CALLS_TEXT))));
    return;
  }
  // Kept here as well, to answer a call whose thread never started.
  auto answer = std::make_shared<Responder>(std::move(respond));
  // The responder sits in a shared pointer so that both the thread's closure and the failure
  // branch below can reach it. The place moves into the closure and holds its slot for the whole
  // call. entry is captured by reference, which holds because it refers into the static table.
  auto started =
      app_.runtime().spawn_on_own_thread([this, &entry, run = body, args = std::move(args), answer,
                                          place = std::move(place)]() mutable {
        Reply reply = run(CommandArgs(entry.name, args, app_));
        place.reset();  // given back before the page learns of the end
        (*answer)(std::move(reply));
      });
  // This branch answers only when no thread started; otherwise the thread answers, so respond runs
  // once either way.
  if (!started) {
    (*answer)(reject(AppError::custom(fmt::format("无法启动模型请求: {}", started.error()))));
  }
}

// Turns a Reply into the page's two-part answer: true with the value, or false with the error
// payload.
void Dispatcher::run_page_call(std::string_view name, nlohmann::json args, PageAnswer answer) {
  bool handled = dispatch(name, std::move(args), [answer](Reply reply) {
    if (reply)
      answer(true, std::move(*reply));
    else
      answer(false, std::move(reply).error());
  });
  // dispatch gives false both for a name outside the table and for a name with no body; either way
  // the page gets the not-found text as a failure.
  if (!handled) answer(false, nlohmann::ordered_json(command_not_found_text(name)));
}

// knows checks the body map, so a name in the table that has no body is reported as not found,
// just as dispatch treats it.
std::string Dispatcher::argument_refusal(std::string_view name, std::string_view argument,
                                         std::string_view reason) const {
  if (knows(name)) return invalid_args_text(argument, name, reason);
  return command_not_found_text(name);
}

}  // namespace kd
