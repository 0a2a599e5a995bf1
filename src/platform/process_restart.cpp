/*
 * Restarts the program by replacing this process image with the executable through execv.
 */
#include "platform/process_restart.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kd {

std::string restart_process(const std::filesystem::path& executable) {
  // execv discards stdio buffers, so unwritten output is flushed first.
  std::fflush(nullptr);
  std::string program = executable.string();
  char* const argv[] = {program.data(), nullptr};
  ::execv(program.c_str(), argv);
  return fmt::format("cannot start {} anew: {}", program, std::strerror(errno));
}

}  // namespace kd
