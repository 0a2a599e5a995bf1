#include "updater/download.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

namespace kd {

namespace {

struct Transfer {
  CURL* curl;
  const DownloadObserver& observer;
  std::size_t max_bytes;
  std::string body;
  bool started = false;
  bool too_large = false;
  bool refused = false;

  long status() const {
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    return code;
  }
  bool successful() const { return status() >= 200 && status() <= 299; }

  void start() {
    if (started) return;
    started = true;
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (observer.started) {
      observer.started(length >= 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
    }
  }
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::size_t length = size * count;
  if (!transfer.successful()) {
    // Only the package counts as the download; an error page is not reported as progress.
    transfer.refused = true;
    return 0;
  }
  if (transfer.body.size() + length > transfer.max_bytes) {
    transfer.too_large = true;
    return 0;
  }
  transfer.start();
  transfer.body.append(data, length);
  if (transfer.observer.chunk) transfer.observer.chunk(length);
  return length;
}

}  // namespace

std::expected<std::string, std::string> download(const std::string& url,
                                                 const DownloadObserver& observer,
                                                 std::size_t max_bytes,
                                                 std::chrono::milliseconds deadline) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return std::unexpected("the HTTP client cannot start");
  Transfer transfer{curl.get(), observer, max_bytes, {}};
  char error_text[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 30L);
  // A stalled transfer ends, also one that a host keeps alive with a trickle of bytes.
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1024L);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, 30L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(deadline.count()));
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &transfer);

  CURLcode code = curl_easy_perform(curl.get());
  if (transfer.too_large) {
    return std::unexpected(fmt::format("the download is larger than {} bytes", max_bytes));
  }
  if (code != CURLE_OK && !transfer.refused) {
    return std::unexpected(error_text[0] != '\0' ? std::string(error_text)
                                                 : std::string(curl_easy_strerror(code)));
  }
  if (long status = transfer.status(); !transfer.successful()) {
    return std::unexpected(fmt::format("the download answered with HTTP status {}", status));
  }
  transfer.start();
  return std::move(transfer.body);
}

}  // namespace kd
