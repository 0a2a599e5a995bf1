#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/page_call.h"
#include "platform/page_commands.h"
#include "platform/shell_operations.h"

namespace kd {

// Where a page's calls go: "group|operation" to the shell's own operations, every other name to
// the program's commands. Runs on the main thread.
class Bridge {
 public:
  Bridge(PageCommands& commands, ShellOperations& operations)
      : commands_(commands), operations_(operations) {}

  void call(std::string_view label, PageCall call, const PageAnswer& answer);

  // A message as the page posted it, answered through `answer_for` its id. A message that is no
  // readable call is refused with the reason when its id can be read; without an id nobody
  // could be told, so it is dropped.
  void receive(std::string_view label, std::string_view message,
               const std::function<PageAnswer(std::uint64_t id)>& answer_for);

 private:
  PageCommands& commands_;
  ShellOperations& operations_;
};

}  // namespace kd
