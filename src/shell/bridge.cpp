/*
 * Routes one page call either to the shell's operations or to the command dispatcher, turning the
 * dispatcher's reply into the page's answer.
 */
#include "shell/bridge.h"

namespace kd {

void Bridge::call(std::string_view label, PageCall call, const PageAnswer& answer) {
  // Any '|' anywhere in the name sends the call to the shell operations, which take over answering
  // it.
  if (call.cmd.find('|') != std::string::npos) {
    return operations_.run(label, call.cmd, call.args, answer);
  }
  // The answer is captured by value, so the reply callback holds its own copy.
  bool handled = dispatcher_.dispatch(call.cmd, std::move(call.args), [answer](Reply reply) {
    if (reply)
      answer(true, std::move(*reply));
    else
      answer(false, std::move(reply).error());
  });
  // A name that no command handles is rejected with the not-found text.
  if (!handled) answer(false, nlohmann::ordered_json(command_not_found_text(call.cmd)));
}

}  // namespace kd
