#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kd::test {

// A TCP socket bound to 127.0.0.1 at a port the system picked, listening when a backlog is
// given. The caller closes it. Ends the test program when the system refuses.
struct LoopbackSocket {
  int fd;
  int port;
};
LoopbackSocket bind_loopback(std::optional<int> backlog);

// "http://127.0.0.1:<port>" followed by the path.
std::string loopback_url(int port, std::string_view path);

}  // namespace kd::test
