/*
 * Binds TCP sockets to the loopback address at a port the system chooses, and builds URLs on that
 * address.
 */
#include "support/loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>

namespace kd::test {

LoopbackSocket bind_loopback(std::optional<int> backlog) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // Port zero asks the kernel to pick a free port; getsockname reads the chosen port back into
  // address.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  // The checks short-circuit in order: a failed socket call skips bind, and listen is attempted
  // only when a backlog was given.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (backlog && listen(fd, *backlog) != 0) ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("loopback socket");
    std::abort();
  }
  // ntohs converts the port from network byte order.
  return {fd, ntohs(address.sin_port)};
}

std::string loopback_url(int port, std::string_view path) {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace kd::test
