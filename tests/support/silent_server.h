#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kd::test {

// A host on 127.0.0.1 that takes every connection and never answers, as a hung server does.
// Destroying it drops the connections, so that clients still waiting on it fail at once.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  // "http://127.0.0.1:<port>" followed by the path.
  std::string url(std::string_view path = "/") const;
  // The connections taken so far.
  std::size_t connections() const;

 private:
  int listener_;
  int port_;
  mutable std::mutex mutex_;
  std::vector<int> peers_;
  std::thread acceptor_;
};

}  // namespace kd::test
