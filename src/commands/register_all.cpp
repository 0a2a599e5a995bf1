#include "commands/dispatcher.h"

namespace kd {

void register_all_commands(Dispatcher& dispatcher) {
  (void)dispatcher;
}

}  // namespace kd
