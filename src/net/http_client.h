#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kd::http {

struct Request {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::chrono::milliseconds timeout{20000};  // for the whole exchange; zero waits without limit
  // Off for requests whose headers carry a key: a redirect would hand the key to another host.
  bool follow_redirects = true;
  // The most of a body that is read; a longer one is cut off there and reported in body_error.
  // Real documents are far smaller; the limit keeps a hostile server from filling the memory.
  std::size_t max_body_bytes = std::size_t{32} << 20;
};

struct Response {
  long status = 0;
  std::string body;
  std::string content_type;
  // The client's text when the answer's body broke off (connection lost, timed out while
  // reading); empty when the whole body arrived.
  std::string body_error;
};

// Any answer from the server is a Response, whatever its status. The error is the client's own
// text when no answer arrived (refused, timed out, TLS, bad URL, a header that is not a valid
// field). Redirects are followed, up to ten, unless the request turns them off; only http and
// https are spoken.
std::expected<Response, std::string> send(const Request& request);

}  // namespace kd::http
