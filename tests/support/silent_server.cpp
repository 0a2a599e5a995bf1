#include "support/silent_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kd::test {

SilentServer::SilentServer() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t length = sizeof address;
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 64) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::perror("silent server");
    std::abort();
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] {
    for (;;) {
      int peer = accept(listener_, nullptr, nullptr);
      if (peer < 0) return;  // shut down
      std::lock_guard lock(mutex_);
      peers_.push_back(peer);
    }
  });
}

SilentServer::~SilentServer() {
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  std::lock_guard lock(mutex_);
  for (int peer : peers_) {
    shutdown(peer, SHUT_RDWR);
    close(peer);
  }
}

std::string SilentServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::size_t SilentServer::connections() const {
  std::lock_guard lock(mutex_);
  return peers_.size();
}

}  // namespace kd::test
