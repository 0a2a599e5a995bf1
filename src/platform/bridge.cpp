/*
 * Routes a page's calls: a name holding '|' goes to the shell operations and any other name to the
 * page commands. A call whose arguments repeated a field is refused before anything runs; a
 * command name gets the command's own refusal text.
 */
#include "platform/bridge.h"

#include <fmt/format.h>

#include "util/strict_json.h"

namespace kd {

void Bridge::call(std::string_view label, PageCall call, const PageAnswer& answer) {
  if (call.repeated) {
    const std::string repeated = strict_json::duplicate_field(call.repeated->key);
    std::string refusal;
    if (call.cmd.find('|') != std::string::npos) {
      refusal =
          fmt::format("invalid args `{}` for {}: {}", call.repeated->argument, call.cmd, repeated);
    } else {
      refusal = commands_.argument_refusal(call.cmd, call.repeated->argument, repeated);
    }
    return answer(false, nlohmann::ordered_json(std::move(refusal)));
  }
  if (call.cmd.find('|') != std::string::npos) {
    return operations_.run(label, call.cmd, call.args, answer);
  }
  commands_.run_page_call(call.cmd, std::move(call.args), answer);
}

void Bridge::receive(std::string_view label, std::string_view message,
                     const std::function<PageAnswer(std::uint64_t id)>& answer_for) {
  auto read = read_page_call(message);
  if (!read) {
    if (read.error().id) {
      PageAnswer refuse = answer_for(*read.error().id);
      refuse(false, nlohmann::ordered_json(read.error().reason));
    }
    return;
  }
  // The id is copied out first because call takes the PageCall by moving it, and the order of
  // argument evaluation is unspecified.
  std::uint64_t id = read->id;
  call(label, std::move(*read), answer_for(id));
}

}  // namespace kd
