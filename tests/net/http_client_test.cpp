/*
 * Tests http::send against a LoopbackServer. Any status, including 404 and 429, is an answer, and
 * redirects are followed up to a limit. Timeouts and connection failures return the client's own
 * text. Truncated or oversized bodies still return an answer with body_error set. Header values
 * that could split the request are refused before sending. Concurrent calls get their own answers,
 * URL credentials become the Authorization header, and reason phrases are looked up.
 * TruncatingServer is a raw-socket server for a body that stops early.
 */
#include "net/http_client.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <thread>
#include <vector>

#include "net/http_status.h"
#include "support/fixtures.h"
#include "support/loopback_server.h"
#include "support/loopback_socket.h"

namespace kd {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

// Answers one connection with a head that promises more body than follows, then hangs up.
class TruncatingServer {
 public:
  // A background thread accepts one connection and reads until the blank line that ends the
  // request head. It then writes a head promising 100 bytes followed by only seven, and closes.
  TruncatingServer() {
    const test::LoopbackSocket listener = test::bind_loopback(1);
    listener_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] {
      int peer = accept(listener_, nullptr, nullptr);
      std::string request;
      char buffer[1024];
      // Stops at the end of the head, or when read returns 0 or an error.
      while (request.find("\r\n\r\n") == std::string::npos) {
        auto got = read(peer, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      std::string_view answer =
          "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
          "Content-Length: 100\r\n\r\npartial";
      (void)write(peer, answer.data(), answer.size());
      close(peer);
    });
  }
  ~TruncatingServer() {
    // Joins the thread before closing the listener, so the listener is not closed while the thread
    // is still using it.
    thread_.join();
    close(listener_);
  }
  std::string url() const { return test::loopback_url(port_, "/"); }

 private:
  int listener_;
  int port_;
  std::thread thread_;
};

// The default method is GET, and the server sees the query string apart from the path.
TEST(HttpClient, GetReturnsStatusBodyAndContentType) {
  LoopbackServer server;
  server.answer("/doc.json",
                {.status = 200, .content_type = "application/json", .body = R"({"a":1})"});

  auto response = http::send({.url = server.url("/doc.json?x=1")});

  ASSERT_TRUE(response) << response.error().text;
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->body, R"({"a":1})");
  EXPECT_EQ(response->content_type, "application/json");
  EXPECT_TRUE(response->body_error.empty());
  auto seen = server.requests_to("/doc.json");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].query, "x=1");
}

TEST(HttpClient, ServesAFixtureFileWhole) {
  LoopbackServer server;
  const auto file = test::fixture_path("openfootball/worldcup-2026-final.json");
  server.serve_file("/worldcup.json", file);

  auto response = http::send({.url = server.url("/worldcup.json")});

  ASSERT_TRUE(response) << response.error().text;
  EXPECT_EQ(response->body, test::read_fixture("openfootball/worldcup-2026-final.json"));
}

TEST(HttpClient, PostSendsBodyAndHeadersUnchanged) {
  LoopbackServer server;
  server.answer("/v1/chat", {.body = "{}"});
  const std::string body = R"({"model":"m","messages":[{"role":"user","content":"你好"}]})" +
                           std::string(4000, ' ');  // large enough that curl would ask to continue

  auto response = http::send(
      {.method = "POST",
       .url = server.url("/v1/chat"),
       .headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer sk-test"}},
       .body = body});

  ASSERT_TRUE(response) << response.error().text;
  auto seen = server.requests_to("/v1/chat");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, body);
  EXPECT_EQ(seen[0].header("content-type"), "application/json");
  EXPECT_EQ(seen[0].header("Authorization"), "Bearer sk-test");
  // Header lookup ignores case; the empty Expect value shows the large body went out without that
  // header.
  EXPECT_EQ(seen[0].header("Expect"), "");
}

TEST(HttpClient, OtherMethodsAreSentByName) {
  LoopbackServer server;
  server.answer("/item", {.status = 204, .body = ""});
  // The method string is sent as given, and the 204 with an empty body is a normal answer.
  for (std::string method : {"PUT", "DELETE", "PATCH"}) {
    SCOPED_TRACE(method);
    auto response = http::send({.method = method, .url = server.url("/item"), .body = "x"});
    ASSERT_TRUE(response) << response.error().text;
    EXPECT_EQ(response->status, 204);
    EXPECT_EQ(server.requests().back().method, method);
  }
}

// An unanswered path gets a 404 from the server, which send returns as a response, like the 429.
TEST(HttpClient, AnyStatusIsAnAnswer) {
  LoopbackServer server;
  server.answer("/limited", {.status = 429, .content_type = "text/plain", .body = "slow down"});

  auto limited = http::send({.url = server.url("/limited")});
  auto missing = http::send({.url = server.url("/nothing-here")});

  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->status, 429);
  EXPECT_EQ(limited->body, "slow down");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

TEST(HttpClient, FollowsRedirectsUpToALimit) {
  LoopbackServer server;
  server.answer("/final", {.body = "here"});
  server.answer("/moved", {.status = 302, .body = "", .headers = {{"Location", "/final"}}});
  server.answer("/loop", {.status = 302, .body = "", .headers = {{"Location", "/loop"}}});

  auto moved = http::send({.url = server.url("/moved")});
  auto loop = http::send({.url = server.url("/loop")});

  ASSERT_TRUE(moved) << moved.error().text;
  EXPECT_EQ(moved->status, 200);
  EXPECT_EQ(moved->body, "here");
  ASSERT_FALSE(loop);
  EXPECT_TRUE(loop.error().text.starts_with("Number of redirects hit maximum amount"))
      << loop.error().text;
  // /loop redirects to itself, and eleven requests is the first one plus ten followed redirects
  // before the limit error.
  EXPECT_EQ(server.requests_to("/loop").size(), 11u);
}

TEST(HttpClient, TotalTimeoutCoversASlowAnswer) {
  LoopbackServer server;
  server.answer("/slow", {.body = "late", .delay = 5s});

  auto started = std::chrono::steady_clock::now();
  // The answer is delayed 5 s but the timeout is 300 ms for the whole transfer; under 3 s proves
  // it did not wait for the delay.
  auto response = http::send({.url = server.url("/slow"), .timeout = 300ms});
  auto waited = std::chrono::steady_clock::now() - started;

  ASSERT_FALSE(response);
  EXPECT_NE(response.error().text.find("Timeout was reached"), std::string::npos)
      << response.error().text;
  EXPECT_LT(waited, 3s);
}

TEST(HttpClient, NoAnswerGivesTheClientsOwnText) {
  // The server is destroyed at the end of the block, so its port refuses connections.
  int closed_port;
  {
    LoopbackServer gone;
    closed_port = gone.port();
  }
  auto refused = http::send({.url = "http://127.0.0.1:" + std::to_string(closed_port) + "/"});
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().text.starts_with("Couldn't connect to server"))
      << refused.error().text;

  auto bad_url = http::send({.url = "not a url"});
  ASSERT_FALSE(bad_url);
  EXPECT_FALSE(bad_url.error().text.empty());

  // The file scheme is refused, so only network URLs are fetched.
  auto file_url = http::send({.url = "file:///etc/passwd"});
  ASSERT_FALSE(file_url);
  EXPECT_TRUE(file_url.error().text.starts_with("Unsupported protocol")) << file_url.error().text;
}

// A body shorter than its Content-Length is still an answer: status 200, the seven bytes received,
// and the transfer error in body_error.
TEST(HttpClient, BodyThatBreaksOffIsAnAnswerWithItsError) {
  TruncatingServer server;

  auto response = http::send({.url = server.url()});

  ASSERT_TRUE(response) << response.error().text;
  EXPECT_EQ(response->status, 200);
  EXPECT_EQ(response->body, "partial");
  EXPECT_TRUE(response->body_error.starts_with("Transferred a partial file"))
      << response->body_error;
}

TEST(HttpClient, BodiesPastTheLimitAreCutOffThere) {
  LoopbackServer server;
  struct Case {
    std::size_t length;
    std::string body_error;
  };
  // Exactly 1000 bytes passes with no error, while 1001 and five million are both cut to at most
  // 1000 with the same message. Each case replaces the /big answer on the shared server.
  for (const Case& c : {Case{1000, ""}, Case{1001, "the body is larger than 1000 bytes"},
                        Case{5000000, "the body is larger than 1000 bytes"}}) {
    SCOPED_TRACE(c.length);
    server.answer("/big", {.body = std::string(c.length, 'x')});
    auto response = http::send({.url = server.url("/big"), .max_body_bytes = 1000});
    ASSERT_TRUE(response) << response.error().text;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body_error, c.body_error);
    EXPECT_LE(response->body.size(), 1000u);
  }
}

// A CR LF in a header value is refused with a message naming the header, and the empty request
// list proves nothing was sent.
TEST(HttpClient, HeaderThatCouldSplitTheRequestIsRefusedUnsent) {
  LoopbackServer server;
  server.answer("/", {.body = "ok"});
  auto response = http::send(
      {.url = server.url("/"), .headers = {{"x-api-key", "secret-key\r\nX-Injected: 1"}}});

  ASSERT_FALSE(response);
  EXPECT_EQ(response.error().text, "invalid value for header `x-api-key`");
  EXPECT_TRUE(server.requests().empty());
}

// Eight threads ask for eight delayed paths at once, and each writes only its own slot. Every slot
// holding its own index shows that no answer went to the wrong call.
TEST(HttpClient, ParallelRequestsEachGetTheirOwnAnswer) {
  LoopbackServer server;
  for (int i = 0; i < 8; ++i) {
    server.answer("/n" + std::to_string(i), {.body = std::to_string(i), .delay = 50ms});
  }
  std::vector<std::string> bodies(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      auto response = http::send({.url = server.url("/n" + std::to_string(i))});
      if (response) bodies[i] = response->body;
    });
  }
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bodies[i], std::to_string(i));
}

// url_credentials and send must agree: the parsed user and password stay as written,
// percent-escapes included, and the server receives the matching Basic header. The scheme is read
// without regard to case, and a URL without a user part sends no Authorization header.
TEST(HttpClient, TheUserAndPasswordOfAUrlAreTheOnesItsRequestSends) {
  LoopbackServer server;
  const std::string host = "127.0.0.1:" + std::to_string(server.port());
  struct Case {
    std::string url;
    http::UrlCredentials credentials;
    std::string authorization;  // as the server received it
  };
  const Case cases[] = {
      {"http://user:pw@" + host + "/v1", {"user", "pw"}, "Basic dXNlcjpwdw=="},
      // One or three slashes after the scheme still start the authority.
      {"http:///user:pw@" + host + "/v1", {"user", "pw"}, "Basic dXNlcjpwdw=="},
      {"http:/user:pw@" + host + "/v1", {"user", "pw"}, "Basic dXNlcjpwdw=="},
      // Without a scheme one is guessed, after the user part.
      {"user:pw@" + host + "/v1", {"user", "pw"}, "Basic dXNlcjpwdw=="},
      {"http://:pw@" + host + "/v1", {"", "pw"}, "Basic OnB3"},
      {"http://user@" + host + "/v1", {"user", std::nullopt}, "Basic dXNlcjo="},
      // Even an empty user part is sent.
      {"http://@" + host + "/v1", {"", std::nullopt}, "Basic Og=="},
      {"HTTP://u%40x:p%3Aw@" + host + "/v1", {"u%40x", "p%3Aw"}, "Basic dUB4OnA6dw=="},
      {"http://" + host + "/v1", {}, ""},
      // An "@" after the host is part of the path, the query or the fragment.
      {"http://" + host + "/v1/@models", {}, ""},
      {"http://" + host + "/v1?user=a@b", {}, ""},
      {"http://" + host + "/v1#a@b", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto credentials = http::url_credentials(c.url);
    ASSERT_TRUE(credentials) << credentials.error();
    EXPECT_EQ(*credentials, c.credentials);

    // Counting requests before the send checks that each case adds exactly one.
    const std::size_t before = server.requests().size();
    auto response = http::send({.url = c.url});
    ASSERT_TRUE(response) << response.error().text;
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), before + 1);
    EXPECT_EQ(seen.back().header("authorization"), c.authorization);
  }
}

// Four slashes, a leading space, two @ signs and a space before the path all fail to parse, and
// send refuses them without making any request.
TEST(HttpClient, AUrlThatCannotBeReadHoldsNoCredentialsAndSendsNothing) {
  LoopbackServer server;
  const std::string host = "127.0.0.1:" + std::to_string(server.port());
  for (const std::string& url :
       std::vector<std::string>{"http:////user:pw@" + host + "/v1", " user:pw@" + host + "/v1",
                                "http://a@b@" + host + "/v1", "http://user:pw@" + host + " /v1"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(http::url_credentials(url));
    EXPECT_FALSE(http::send({.url = url}));
  }
  EXPECT_TRUE(server.requests().empty());
}

// Known codes map to their standard phrases; 0, 499 and 999 give an empty phrase.
TEST(HttpClient, ReasonPhrases) {
  const std::pair<long, std::string_view> cases[] = {
      {200, "OK"},
      {401, "Unauthorized"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {429, "Too Many Requests"},
      {500, "Internal Server Error"},
      {503, "Service Unavailable"},
      {499, ""},
      {0, ""},
      {999, ""},
  };
  for (const auto& [status, phrase] : cases) {
    EXPECT_EQ(http::reason_phrase(status), phrase) << status;
  }
}

}  // namespace
}  // namespace kd
