/*
 * Accepts every connection on a loopback listener from a background thread and only keeps the
 * descriptors. Destruction stops that thread, then shuts down and closes each kept connection.
 */
#include "support/silent_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include "support/loopback_socket.h"

namespace kd::test {

SilentServer::SilentServer() {
  const LoopbackSocket listener = bind_loopback(64);
  listener_ = listener.fd;
  port_ = listener.port;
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
  // Shutting the listener down first makes the blocked accept fail, so join can return. The
  // listener is closed only after the thread has stopped using it.
  shutdown(listener_, SHUT_RDWR);
  acceptor_.join();
  close(listener_);
  std::lock_guard lock(mutex_);
  for (int peer : peers_) {
    shutdown(peer, SHUT_RDWR);
    close(peer);
  }
}

std::string SilentServer::url(std::string_view path) const { return loopback_url(port_, path); }

std::size_t SilentServer::connections() const {
  std::lock_guard lock(mutex_);
  return peers_.size();
}

}  // namespace kd::test
