#pragma once

#include <string_view>

namespace kd {

// Writes every byte to the descriptor, going on after a partial or interrupted write. False when
// the system refuses a write or takes nothing; errno then holds the system's reason.
bool write_all(int fd, std::string_view bytes);

}  // namespace kd
