#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kd::test {

struct RecordedRequest {
  std::string method;
  std::string path;                                 // without the query
  std::string query;                                // the raw text after '?', empty when none
  std::multimap<std::string, std::string> headers;  // names as the client wrote them
  std::string body;

  // The first value of a header, found case-insensitively; empty when absent.
  std::string header(std::string_view name) const;
};

struct CannedResponse {
  int status = 200;
  std::string content_type = "application/json";
  std::string body;
  std::chrono::milliseconds delay{0};                        // waited before answering
  std::vector<std::pair<std::string, std::string>> headers;  // added to the answer
};

// An HTTP server on 127.0.0.1 at a free port, answering on its own threads from the moment it
// is constructed until it is destroyed. Paths are matched exactly, for any method; a path with
// no route answers 404. Every request is recorded before it is answered.
class LoopbackServer {
 public:
  using Handler = std::function<CannedResponse(const RecordedRequest&)>;

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>" followed by the path, e.g. url("/worldcup.json").
  std::string url(std::string_view path = "/") const;

  // Routes; a later route for the same path replaces the earlier one.
  void serve_file(const std::string& path, const std::filesystem::path& file,
                  const std::string& content_type = "application/json");
  void answer(const std::string& path, CannedResponse response);
  void handle(const std::string& path, Handler handler);

  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requests_to(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// An http URL on 127.0.0.1 at a port that nothing listens on, followed by the path.
std::string refused_url(const std::string& path);

}  // namespace kd::test
