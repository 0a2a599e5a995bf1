#pragma once

#include <string_view>

#include "commands/dispatcher.h"
#include "shell/page_call.h"
#include "shell/shell_operations.h"

namespace kd {

// Where a page's calls go: "group|operation" to the shell's own operations, every other name to
// the program's commands. Runs on the main thread.
class Bridge {
 public:
  Bridge(Dispatcher& dispatcher, ShellOperations& operations)
      : dispatcher_(dispatcher), operations_(operations) {}

  void call(std::string_view label, PageCall call, const PageAnswer& answer);

 private:
  Dispatcher& dispatcher_;
  ShellOperations& operations_;
};

}  // namespace kd
