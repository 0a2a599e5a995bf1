/*
 * Runs an httplib server on a free loopback port for tests, recording every request and answering
 * from routes the test sets. The constructor sends every method to Impl::serve. serve records the
 * request and looks up its handler under the mutex, runs the handler outside the lock, and may
 * wait out a delay before filling the response. The route table and the request log share that
 * mutex with the test thread, so routes can change while requests arrive. The destructor raises
 * the stopping flag to cut delays short, stops the server and joins its listening thread.
 */
#include "support/loopback_server.h"

#include <httplib.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/loopback_socket.h"

namespace kd::test {

namespace {

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  // Only ASCII letters are folded: adding 32 turns 'A' (65) into 'a' (97).
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

RecordedRequest record(const httplib::Request& request) {
  // request.path has no query, so the query is cut from the raw target: for /x?a=1 it is a=1.
  RecordedRequest recorded{.method = request.method, .path = request.path, .body = request.body};
  if (auto mark = request.target.find('?'); mark != std::string::npos) {
    recorded.query = request.target.substr(mark + 1);
  }
  // Every header is copied, and a repeated name stays as separate entries.
  recorded.headers.insert(request.headers.begin(), request.headers.end());
  return recorded;
}

}  // namespace

std::string RecordedRequest::header(std::string_view name) const {
  // The multimap is ordered by the exact-case key, so with names that differ only in case, the
  // first match is the first in byte order, not necessarily the first sent.
  for (const auto& [key, value] : headers) {
    if (equals_ignoring_case(key, name)) return value;
  }
  return {};
}

struct LoopbackServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;
  std::condition_variable stopping_changed;
  bool stopping = false;
  std::map<std::string, Handler, std::less<>> routes;
  std::vector<RecordedRequest> log;

  void serve(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest recorded = record(request);
    // The handler is copied out so it runs without the lock, letting other requests and route
    // changes go on meanwhile.
    Handler handler;
    {
      std::lock_guard lock(mutex);
      log.push_back(recorded);
      if (auto route = routes.find(recorded.path); route != routes.end()) handler = route->second;
    }
    CannedResponse answer =
        handler ? handler(recorded)
                : CannedResponse{.status = 404, .content_type = "text/plain", .body = "no route"};
    if (answer.delay.count() > 0) {
      std::unique_lock lock(mutex);
      // Waking early on shutdown keeps a slow answer from holding up the destructor.
      stopping_changed.wait_for(lock, answer.delay, [&] { return stopping; });
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    response.set_content(answer.body, answer.content_type);
  }
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
  // Captures the raw Impl pointer; it stays valid because the server that calls it is a member of
  // that Impl and is stopped and joined before impl_ is freed.
  auto serve = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
    impl->serve(request, response);
  };
  // The pattern .* matches every path, so exact-path routing happens in serve and not in httplib.
  impl_->server.Get(".*", serve);
  impl_->server.Post(".*", serve);
  impl_->server.Put(".*", serve);
  impl_->server.Patch(".*", serve);
  impl_->server.Delete(".*", serve);
  impl_->server.Options(".*", serve);
  // bind_to_any_port returns the port the system picked, or a value of zero or less when binding
  // failed.
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("loopback server: no free port on 127.0.0.1");
  // The socket already listens, so requests made before this thread runs wait in its backlog.
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // A stop before the loop runs would be lost and the destructor would wait for ever.
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->stopping_changed.notify_all();
  // stop comes after the flag is set and waiters are woken, so a handler waiting out a delay
  // returns at once and the listen loop can end.
  impl_->server.stop();
  impl_->thread.join();
}

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::url(std::string_view path) const {
  return loopback_url(impl_->port, path);
}

void LoopbackServer::serve_file(const std::string& path, const std::filesystem::path& file,
                                const std::string& content_type) {
  // The file is read again on every request, so a test can rewrite it between requests and have
  // the new content served.
  handle(path, [file, content_type](const RecordedRequest&) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be read answers 500 with its path; setting the route never fails.
    if (!in)
      return CannedResponse{
          .status = 500, .content_type = "text/plain", .body = "cannot read " + file.string()};
    std::ostringstream content;
    content << in.rdbuf();
    return CannedResponse{.status = 200, .content_type = content_type, .body = content.str()};
  });
}

void LoopbackServer::answer(const std::string& path, CannedResponse response) {
  // Every request to the path gets a copy of the same response.
  handle(path, [response = std::move(response)](const RecordedRequest&) { return response; });
}

void LoopbackServer::handle(const std::string& path, Handler handler) {
  // Taking the lock lets routes change while the server thread is answering.
  std::lock_guard lock(impl_->mutex);
  impl_->routes.insert_or_assign(path, std::move(handler));
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  // Returns a copy, so the caller can read it while new requests are appended.
  return impl_->log;
}

std::vector<RecordedRequest> LoopbackServer::requests_to(std::string_view path) const {
  std::lock_guard lock(impl_->mutex);
  std::vector<RecordedRequest> matching;
  for (const auto& request : impl_->log) {
    // Compares against the path without its query, so requests to /a?x=1 and to /a both match
    // "/a".
    if (request.path == path) matching.push_back(request);
  }
  return matching;
}

std::string refused_url(const std::string& path) {
  const LoopbackSocket bound = bind_loopback(std::nullopt);
  ::close(bound.fd);  // bound but never listening: the port is free and refuses connections
  return loopback_url(bound.port, path);
}

}  // namespace kd::test
