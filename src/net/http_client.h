#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kd::http {

// What every caller shows when no request can be made at all, because the network library
// cannot be loaded or set up; the log keeps the loader's own reason.
inline constexpr std::string_view CLIENT_UNAVAILABLE_TEXT =
    "初始化 HTTP 客户端失败: 网络库 libcurl 无法使用";

// Why a request came to nothing.
struct Error {
  enum class Kind {
    // No request can be made at all: the network library cannot be loaded or set up. The text is
    // CLIENT_UNAVAILABLE_TEXT, and the loader's reason has been logged.
    NoClient,
    // This request failed: refused, timed out, TLS, a bad URL, an invalid header, or a transfer
    // that its caller turned down (an answer that is no success, a body past its limit).
    Request,
  };
  Kind kind;
  std::string text;

  // What a caller shows for it: CLIENT_UNAVAILABLE_TEXT alone when no request could be made,
  // since nothing about this request is to blame; else "{what}: {text}".
  std::string shown_as(std::string_view what) const;
};

// This request failed, for the reason `text` gives.
std::unexpected<Error> request_failure(std::string text);

// A transfer slower than `bytes_per_second` for a whole `period` has stalled.
struct SpeedFloor {
  long bytes_per_second;
  std::chrono::seconds period;
};

struct Request {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::chrono::milliseconds timeout{20000};  // for the whole exchange; zero waits without limit
  // Off for requests whose headers carry a key: a redirect would hand the key to another host.
  bool follow_redirects = true;
  // The most of a body that send reads; a longer one is cut off there and reported in
  // body_error. Real documents are far smaller; the limit keeps a hostile server from filling
  // the memory. A stream's sink sets its own limit.
  std::size_t max_body_bytes = std::size_t{32} << 20;
  // The most that connecting may take; zero keeps libcurl's own limit.
  std::chrono::milliseconds connect_timeout{0};
  // A transfer that stalls below this floor ends; none lets it crawl.
  std::optional<SpeedFloor> stall_floor;
};

struct Response {
  long status = 0;
  std::string body;
  std::string content_type;
  // The client's text when the answer's body broke off (connection lost, timed out while
  // reading); empty when the whole body arrived.
  std::string body_error;
};

// Any answer from the server is a Response, whatever its status. The error says when no request
// could be made, or carries the client's own text when no answer arrived (refused, timed out,
// TLS, bad URL, a header that is not a valid field). Redirects are followed, up to ten, unless
// the request turns them off; only http and https are spoken.
std::expected<Response, Error> send(const Request& request);

// The user name and password written in a URL; none for a part it does not hold.
struct UrlCredentials {
  std::optional<std::string> user;
  std::optional<std::string> password;

  bool operator==(const UrlCredentials&) const = default;
};

// The user name and password that a request to the URL sends, as the URL writes them: the URL
// is read by libcurl's own parser, as it reads a request's. The error is a URL it cannot read,
// to which no request can go, or no client.
std::expected<UrlCredentials, std::string> url_credentials(std::string_view url);

// What is known of the answer whose body is arriving.
struct Head {
  long status = 0;                              // zero before any answer arrived
  std::optional<std::uint64_t> content_length;  // as announced; none when the server gives none
};

// Takes the body of the answer piece by piece as it arrives; false ends the transfer.
using BodySink = std::function<bool(const Head& head, std::string_view piece)>;

// Why libcurl ended a transfer before its end.
struct Failure {
  std::string summary;  // the text of libcurl's error code
  std::string detail;   // libcurl's own words on this transfer; may be empty
  // The summary, with the detail when it adds something.
  std::string text() const;
};

// How a streamed exchange ended.
struct Outcome {
  Head head;  // of the last answer
  std::string content_type;
  bool head_complete = false;  // the last answer's header block ended
  // None when the exchange ran to its end; also set when the sink ended it.
  std::optional<Failure> failure;
};

// Sends the request as send does and hands the answer's body to the sink as it arrives. The
// error is a request that cannot be sent: an invalid method or header, or no client.
std::expected<Outcome, Error> stream(const Request& request, const BodySink& sink);

}  // namespace kd::http
