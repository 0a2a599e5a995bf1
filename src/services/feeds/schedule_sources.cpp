#include "services/feeds/schedule_sources.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>

#include "net/http_client.h"
#include "net/http_status.h"
#include "util/log.h"
#include "util/text.h"

namespace kd {

namespace {

constexpr const char* SOURCES_VARIABLE = "KICKDESK_SCHEDULE_SOURCES";

// Why one source gave no document.
struct SourceFailure {
  enum class Kind {
    // No request can be made at all, to this source or any other.
    NoClient,
    // This source gave none: its request failed, or it answered with a failure status or with
    // no usable schedule. The next source may have one.
    SourceFailed,
  };
  Kind kind;
  std::string text;  // names the source
};

std::unexpected<SourceFailure> source_failure(std::string text) {
  return std::unexpected(SourceFailure{SourceFailure::Kind::SourceFailed, std::move(text)});
}

// One source's answer: the document, or why it gave none.
std::expected<OpenfootballDoc, SourceFailure> fetch_from(const std::string& url) {
  http::Request request;
  request.url = url;
  request.timeout = std::chrono::seconds(SCHEDULE_FETCH_TIMEOUT_SECS);
  auto response = http::send(request);
  if (!response) {
    const http::Error& error = response.error();
    std::string text = error.shown_as(fmt::format("{} 请求失败", url));
    if (error.kind == http::Error::Kind::NoClient) {
      return std::unexpected(SourceFailure{SourceFailure::Kind::NoClient, std::move(text)});
    }
    return source_failure(std::move(text));
  }
  if (response->status < 200 || response->status > 299) {
    return source_failure(fmt::format("{} 返回 HTTP {}", url, http_status_text(response->status)));
  }
  if (!response->body_error.empty()) {
    return source_failure(fmt::format("{} 解析 JSON 失败: {}", url, response->body_error));
  }
  auto doc = parse_openfootball_doc(response->body);
  if (!doc) return source_failure(fmt::format("{} 解析 JSON 失败: {}", url, BODY_DECODE_FAILURE));
  if (doc->matches.size() > SCHEDULE_MAX_MATCHES) {
    return source_failure(fmt::format("{} 赛程含 {} 场比赛，超过上限 {} 场，不予采用", url,
                                      doc->matches.size(), SCHEDULE_MAX_MATCHES));
  }
  return std::move(*doc);
}

}  // namespace

std::vector<std::string> schedule_sources() {
  std::vector<std::string> sources;
  if (const char* listed = std::getenv(SOURCES_VARIABLE)) {
    std::string_view rest = listed;
    while (!rest.empty()) {
      std::size_t comma = rest.find(',');
      std::string_view url = trim_white_space(rest.substr(0, comma));
      if (!url.empty()) sources.emplace_back(url);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  if (sources.empty()) {
    sources = {KICKDESK_SCHEDULE_SOURCE_1,
               "https://cdn.jsdelivr.net/gh/openfootball/worldcup.json@master/2026/worldcup.json",
               "https://raw.githubusercontent.com/openfootball/worldcup.json/master/2026/"
               "worldcup.json"};
  }
  return sources;
}

Result<OpenfootballDoc> fetch_openfootball_doc() {
  std::string last_failure = "无可用赛程数据源";
  for (const std::string& url : schedule_sources()) {
    auto doc = fetch_from(url);
    if (doc) {
      log::info(log::SCHEDULE, fmt::format("赛程数据源命中: {}", url));
      return std::move(*doc);
    }
    // No other source can be asked either.
    if (doc.error().kind == SourceFailure::Kind::NoClient) {
      return fail(AppError::custom(std::move(doc).error().text));
    }
    last_failure = std::move(doc).error().text;
    log::warn(log::SCHEDULE, fmt::format("赛程源失败，尝试下一个 → {}", last_failure));
  }
  return fail(AppError::custom(fmt::format("所有赛程数据源均失败: {}", last_failure)));
}

}  // namespace kd
