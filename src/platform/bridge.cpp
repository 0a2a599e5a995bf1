#include "platform/bridge.h"

#include <fmt/format.h>

#include "util/strict_json.h"

namespace kd {

void Bridge::call(std::string_view label, PageCall call, const PageAnswer& answer) {
  if (call.repeated) {
    const std::string repeated = strict_json::duplicate_field(call.repeated->key);
    std::string refusal;
    if (call.cmd.find('|') != std::string::npos) {
      refusal = fmt::format("invalid args `{}` for {}: {}", call.repeated->argument, call.cmd,
                            repeated);
    } else if (dispatcher_.knows(call.cmd)) {
      refusal = invalid_args_text(call.repeated->argument, call.cmd, repeated);
    } else {
      refusal = command_not_found_text(call.cmd);
    }
    return answer(false, nlohmann::ordered_json(std::move(refusal)));
  }
  if (call.cmd.find('|') != std::string::npos) {
    return operations_.run(label, call.cmd, call.args, answer);
  }
  bool handled = dispatcher_.dispatch(call.cmd, std::move(call.args), [answer](Reply reply) {
    if (reply)
      answer(true, std::move(*reply));
    else
      answer(false, std::move(reply).error());
  });
  if (!handled) answer(false, nlohmann::ordered_json(command_not_found_text(call.cmd)));
}

void Bridge::receive(std::string_view label, std::string_view message,
                     const std::function<PageAnswer(std::uint64_t id)>& answer_for) {
  auto read = read_page_call(message);
  if (!read) {
    if (read.error().id) {
      answer_for(*read.error().id)(false, nlohmann::ordered_json(read.error().reason));
    }
    return;
  }
  std::uint64_t id = read->id;
  call(label, std::move(*read), answer_for(id));
}

}  // namespace kd
