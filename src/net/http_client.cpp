/*
 * Sends HTTP requests through libcurl, which is loaded on first use. stream sets up one easy
 * handle per call, checks the method and headers, and hands each body piece to the caller's sink.
 * It then returns the status, the content type and any transfer failure. send collects the body in
 * memory under a size limit and decides whether a failed transfer still counts as an answer.
 * Exchange is the state both libcurl callbacks share during one perform call.
 */
#include "net/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>

#include "core/error.h"
#include "net/curl_library.h"
#include "util/log.h"

namespace kd::http {

namespace {

constexpr long MAX_REDIRECTS = 10;

// How libcurl reads the URL of a request: a missing scheme is guessed and any scheme is read.
// Requests here set neither option that adds to these (CURLOPT_DISALLOW_USERNAME_IN_URL,
// CURLOPT_PATH_AS_IS).
constexpr unsigned int REQUEST_URL_FLAGS = CURLU_GUESS_SCHEME | CURLU_NON_SUPPORT_SCHEME;

// libcurl, loaded and set up by the first request or URL read of any thread; a library that
// cannot serve fails that call and every later one with the same text.
const std::expected<CurlLibrary, std::string>& loaded_curl() {
  // A function-local static is initialised once even when callers race, so global setup runs at
  // most once per process and its result, error included, is kept.
  static const auto library = []() -> std::expected<CurlLibrary, std::string> {
    auto loaded = TRY(load_curl_library("libcurl.so.4"));
    if (CURLcode code = loaded.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
      return std::unexpected(
          fmt::format("the network library could not be set up: {}", loaded.easy_strerror(code)));
    }
    return loaded;
  }();
  return library;
}

// Each deleter holds a reference to the loaded table, which is a static and lives for the rest of
// the process.
struct EasyDeleter {
  const CurlLibrary& curl;
  void operator()(CURL* easy) const { curl.easy_cleanup(easy); }
};
struct ListDeleter {
  const CurlLibrary& curl;
  void operator()(curl_slist* list) const { curl.slist_free_all(list); }
};
struct UrlDeleter {
  const CurlLibrary& curl;
  void operator()(CURLU* url) const { curl.url_cleanup(url); }
};

// One part of a parsed URL; none when the URL does not hold it.
std::expected<std::optional<std::string>, std::string> url_part(const CurlLibrary& curl, CURLU* url,
                                                                CURLUPart part, CURLUcode missing) {
  char* value = nullptr;
  const CURLUcode code = curl.url_get(url, part, &value, 0);
  if (code == missing) return std::nullopt;
  if (code != CURLUE_OK)
    return std::unexpected(fmt::format("URL part unreadable (code {})", static_cast<int>(code)));
  // The text returned by url_get belongs to libcurl; it is copied, then freed with libcurl's own
  // curl_free.
  std::string text(value);
  curl.free(value);
  return text;
}

bool is_token_char(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  // Setting bit 0x20 folds ASCII upper case to lower, so one range covers both cases: 'A' (0x41)
  // becomes 'a' (0x61).
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_valid_name(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char c) { return is_token_char(c); });
}

// Field values may hold visible characters, blanks and tabs; a line break would let a value
// start a header of its own.
bool is_valid_value(std::string_view value) {
  return std::ranges::none_of(value, [](char c) {
    auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t') || u == 0x7f;
  });
}

// Header values are never part of the text: they may carry keys.
std::expected<std::unique_ptr<curl_slist, ListDeleter>, std::string> header_list(
    const CurlLibrary& curl, const Request& request) {
  std::unique_ptr<curl_slist, ListDeleter> list(nullptr, ListDeleter{curl});
  // On a null result the list built so far stays owned here and is freed on return. On success,
  // release drops the old head without freeing it, because the grown list still contains those
  // nodes.
  auto append = [&](const std::string& line) {
    curl_slist* grown = curl.slist_append(list.get(), line.c_str());
    if (grown == nullptr) return false;
    (void)list.release();
    list.reset(grown);
    return true;
  };
  for (const auto& [name, value] : request.headers) {
    if (!is_valid_name(name)) return std::unexpected(fmt::format("invalid header name `{}`", name));
    if (!is_valid_value(value)) {
      return std::unexpected(fmt::format("invalid value for header `{}`", name));
    }
    // libcurl drops a header written "Name:" with nothing after it; "Name;" sends it empty.
    if (!append(value.empty() ? name + ";" : name + ": " + value)) {
      return std::unexpected(std::string("out of memory"));
    }
  }
  // A body is sent at once, without waiting for a 100 Continue that some servers never send.
  if (!append("Expect:")) return std::unexpected(std::string("out of memory"));
  return list;
}

struct Exchange {
  const CurlLibrary& curl;
  CURL* handle;
  const BodySink& sink;
  bool head_complete = false;  // the last response's header block has ended

  // Reads the status and length libcurl knows at the moment of the call, so a callback sees the
  // response now arriving; an unknown length is reported as -1 and left empty.
  Head head() const {
    Head head;
    curl.easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &head.status);
    curl_off_t length = -1;
    curl.easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length >= 0) head.content_length = static_cast<std::uint64_t>(length);
    return head;
  }
};

// Each piece arrives together with the head as it stands, so the sink can check the status before
// keeping the data.
size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  // Zero ends the transfer.
  return exchange->sink(exchange->head(), std::string_view(data, size * count)) ? size * count : 0;
}

std::string size_text(std::size_t bytes) {
  // Whole mebibytes read as MiB: 8388608 gives "8 MiB", while 1000 gives "1000 bytes".
  if (bytes % (1 << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
  return fmt::format("{} bytes", bytes);
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  std::string_view line(data, size * count);
  // Every status line, including those of redirects and interim responses, starts a new head, so
  // head_complete describes only the last response.
  if (line.starts_with("HTTP/")) {
    exchange->head_complete = false;
  } else if (line == "\r\n" || line == "\n") {
    exchange->head_complete = true;
  }
  return size * count;
}

void set_method(const CurlLibrary& curl, CURL* easy, const Request& request) {
  const std::string& method = request.method;
  // A POST always sends a body, even an empty one; other methods send one only when it is
  // non-empty.
  bool sends_body = !request.body.empty() || method == "POST";
  if (method == "POST") {
    curl.easy_setopt(easy, CURLOPT_POST, 1L);
  } else if (method == "HEAD") {
    curl.easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (method != "GET" || sends_body) {
    curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  if (sends_body) {
    // An explicit size lets empty bodies and bodies holding NUL bytes go out whole rather than be
    // measured by strlen; libcurl does not copy the data.
    curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
  }
}

}  // namespace

std::string Error::shown_as(std::string_view what) const {
  // The no-client text stands alone; any other error is prefixed, e.g. what "fetch" gives "fetch:
  // <text>".
  if (kind == Kind::NoClient) return text;
  return fmt::format("{}: {}", what, text);
}

std::unexpected<Error> request_failure(std::string text) {
  return std::unexpected(Error{Error::Kind::Request, std::move(text)});
}

std::string Failure::text() const {
  std::string_view extra = detail;
  while (!extra.empty() && (extra.back() == '\n' || extra.back() == '\r')) extra.remove_suffix(1);
  if (extra.empty() || extra == summary) return summary;
  return fmt::format("{}: {}", summary, extra);
}

std::expected<UrlCredentials, std::string> url_credentials(std::string_view url) {
  const auto& library = loaded_curl();
  if (!library) return std::unexpected(library.error());
  const CurlLibrary& curl = *library;
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl.url(), UrlDeleter{curl});
  if (!parsed) return std::unexpected(std::string("out of memory"));
  // Read up to its first NUL byte, as the request reads it.
  const std::string text(url);
  // Uses the same flags as a request, so the credentials found are those a request to this URL
  // would send.
  if (CURLUcode code = curl.url_set(parsed.get(), CURLUPART_URL, text.c_str(), REQUEST_URL_FLAGS);
      code != CURLUE_OK) {
    return std::unexpected(fmt::format("URL unreadable (code {})", static_cast<int>(code)));
  }
  UrlCredentials credentials;
  credentials.user = TRY(url_part(curl, parsed.get(), CURLUPART_USER, CURLUE_NO_USER));
  credentials.password = TRY(url_part(curl, parsed.get(), CURLUPART_PASSWORD, CURLUE_NO_PASSWORD));
  return credentials;
}

std::expected<Outcome, Error> stream(const Request& request, const BodySink& sink) {
  const auto& library = loaded_curl();
  // The loader's reason goes only to the log; the caller receives the fixed unavailability text
  // with kind NoClient.
  if (!library) {
    log::warn(log::APP, fmt::format("初始化 HTTP 客户端失败: {}", library.error()));
    return std::unexpected(Error{Error::Kind::NoClient, std::string(CLIENT_UNAVAILABLE_TEXT)});
  }
  const CurlLibrary& curl = *library;
  if (!is_valid_name(request.method)) {
    return request_failure(fmt::format("invalid HTTP method `{}`", request.method));
  }
  std::unique_ptr<CURL, EasyDeleter> easy(curl.easy_init(), EasyDeleter{curl});
  if (!easy) return request_failure("failed to initialise the HTTP client");
  auto headers = header_list(curl, request);
  if (!headers) return request_failure(std::move(headers).error());

  CURL* handle = easy.get();
  // Lives on this stack frame for the whole perform call, which is the only time the callbacks use
  // it.
  Exchange exchange{.curl = curl, .handle = handle, .sink = sink};
  std::array<char, CURL_ERROR_SIZE> detail{};
  curl.easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L);
  curl.easy_setopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
  // Worker threads must not receive signals for timeouts.
  curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // A negative duration becomes 0; for the total time libcurl reads 0 as no limit, and for
  // connecting as its built-in default.
  curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, std::max<long>(0, request.timeout.count()));
  curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                   std::max<long>(0, request.connect_timeout.count()));
  // Aborts a transfer that stays below bytes_per_second for a whole period.
  if (request.stall_floor) {
    curl.easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, request.stall_floor->bytes_per_second);
    curl.easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(request.stall_floor->period.count()));
  }
  curl.easy_setopt(handle, CURLOPT_HTTPHEADER, headers->get());
  curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, detail.data());
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, &exchange);
  curl.easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header);
  curl.easy_setopt(handle, CURLOPT_HEADERDATA, &exchange);
  set_method(curl, handle, request);

  CURLcode code = curl.easy_perform(handle);
  Outcome outcome{.head = exchange.head(), .head_complete = exchange.head_complete};
  const char* content_type = nullptr;
  // The content type string belongs to the handle, so it is copied before the handle is cleaned up
  // on return.
  curl.easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &content_type);
  if (content_type != nullptr) outcome.content_type = content_type;
  if (code != CURLE_OK) outcome.failure = Failure{curl.easy_strerror(code), detail.data()};
  return outcome;
}

std::expected<Response, Error> send(const Request& request) {
  Response response;
  bool too_large = false;
  auto outcome = TRY(stream(request, [&](const Head&, std::string_view piece) {
    // The check compares the piece with the remaining room rather than a sum, so it cannot
    // overflow: with a limit of 10 and 8 bytes kept, a 3-byte piece is refused.
    if (piece.size() > request.max_body_bytes - response.body.size()) {
      too_large = true;
      return false;
    }
    response.body.append(piece);
    return true;
  }));
  response.status = outcome.head.status;
  response.content_type = std::move(outcome.content_type);
  if (!outcome.failure) return response;
  // A final answer whose head arrived is an answer even when its body broke off.
  bool answered = outcome.head_complete && response.status >= 200 &&
                  !(response.status >= 300 && response.status < 400);
  // A 200 whose body broke off is kept with body_error set, while a 301 or a cut-off head fails
  // the whole request.
  if (!answered) return request_failure(outcome.failure->text());
  // When the sink stopped the transfer, the size limit is reported instead of libcurl's write
  // error.
  response.body_error =
      too_large ? fmt::format("the body is larger than {}", size_text(request.max_body_bytes))
                : outcome.failure->text();
  return response;
}

}  // namespace kd::http
