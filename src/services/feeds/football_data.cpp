/*
 * Refreshes stored match scores and states from the football-data API. refresh_from_football_data
 * fetches and parses the feed with the token and loads every stored match. It pairs feed entries
 * with stored ones by a key of UTC kick-off date and upper-cased team codes, then writes back only
 * the stored matches whose scores or state changed. An entry is skipped when it lacks teams or a
 * date, pairs with no stored match, or has an implausible score. A failed fetch, load or upsert
 * ends the refresh early.
 */
#include "services/feeds/football_data.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <vector>

#include "config/secrets.h"
#include "models/match_status.h"
#include "models/score.h"
#include "net/http_client.h"
#include "net/http_status.h"
#include "services/tournament/match_store.h"
#include "services/tournament/team_table.h"
#include "util/kickoff_time.h"
#include "util/log.h"
#include "util/text.h"
#include "util/utf8.h"

namespace kd {

namespace {

constexpr std::string_view DEFAULT_ORIGIN = "https://api.football-data.org";
constexpr const char* URL_VARIABLE = "KICKDESK_FOOTBALL_DATA_URL";
constexpr const char* TOKEN_VARIABLE = "FOOTBALL_DATA_TOKEN";

std::optional<std::string> non_blank(std::string_view text) {
  std::string_view trimmed = trim_white_space(text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

Result<FdDoc> fetch_feed(const std::string& token) {
  http::Request request;
  request.url = football_data_matches_url();
  request.headers = {{"X-Auth-Token", token}};
  // The token goes to the configured host only; a redirect is answered as a failed status.
  request.follow_redirects = false;
  auto response = http::send(request);
  if (!response) {
    return fail(AppError::custom(response.error().shown_as("拉取 football-data 失败")));
  }
  // Any status outside 2xx fails, including a 3xx, since redirects are not followed.
  if (response->status < 200 || response->status > 299) {
    return fail(AppError::custom(fmt::format("football-data 返回 {}（token 无效或限流？）",
                                             http_status_text(response->status))));
  }
  // A non-empty body_error is reported as a JSON failure with its own text, before any parsing is
  // tried.
  if (!response->body_error.empty()) {
    return fail(
        AppError::custom(fmt::format("解析 football-data JSON 失败: {}", response->body_error)));
  }
  auto doc = parse_football_data_doc(response->body);
  if (!doc) {
    return fail(
        AppError::custom(fmt::format("解析 football-data JSON 失败: {}", BODY_DECODE_FAILURE)));
  }
  return std::move(*doc);
}

// side points at the home or away member of FdScoreLine, so one helper serves both sides. A
// missing score or full-time line gives no value.
std::optional<FdGoals> full_time(const FdMatch& feed, std::optional<FdGoals> FdScoreLine::*side) {
  if (!feed.score || !feed.score->full_time) return std::nullopt;
  return (*feed.score->full_time).*side;
}

// No score is a score: the feed clears it.
bool is_plausible(const std::optional<FdGoals>& goals) {
  // A present value counts only when it holds a whole number that is_plausible_score accepts; a
  // kept JSON text fails.
  return !goals || (goals->has_value() && is_plausible_score(**goals));
}

// The goals of a plausible side.
std::optional<std::int64_t> goals_of(const std::optional<FdGoals>& goals) {
  if (!goals) return std::nullopt;
  // Only called after both sides passed is_plausible, so a present value here holds a number.
  return **goals;
}

std::string score_text(const std::optional<FdGoals>& goals) {
  if (!goals) return "-";
  // Missing goals print as "-", and goals that are no number print as their kept JSON text.
  return *goals ? std::to_string(**goals) : goals->error();
}

// The stored matches that the feed changes, as full copies with the new scores and state.
std::vector<Match> collect_updates(const std::vector<Match>& stored, const FdDoc& feed) {
  // A later stored match with the same date and codes replaces the earlier one in the map, so only
  // the last of such duplicates can be updated.
  std::map<MatchKey, const Match*> by_key;
  for (const Match& match : stored) {
    if (auto key = make_match_key(match.utc_kickoff, match.home, match.away)) {
      by_key.insert_or_assign(std::move(*key), &match);
    }
  }
  std::vector<Match> updates;
  for (const FdMatch& fd : feed.matches) {
    if (!fd.home_team || !fd.away_team || !fd.utc_date) continue;
    auto key =
        make_match_key(*fd.utc_date, fd_team_code(*fd.home_team), fd_team_code(*fd.away_team));
    if (!key) continue;
    auto found = by_key.find(*key);
    if (found == by_key.end()) continue;
    const Match& match = *found->second;
    const auto home_goals = full_time(fd, &FdScoreLine::home);
    const auto away_goals = full_time(fd, &FdScoreLine::away);
    if (!is_plausible(home_goals) || !is_plausible(away_goals)) {
      // No real match has such a score; the stored one is kept rather than overwritten.
      log::warn(log::SCHEDULE,
                fmt::format("football-data 比分不合理，已忽略: {} {} {}-{} {}", key->date,
                            key->home, score_text(home_goals), score_text(away_goals), key->away));
      continue;
    }
    const auto home_score = goals_of(home_goals);
    const auto away_score = goals_of(away_goals);
    // A feed entry without a status keeps the stored status, so only its scores can change.
    MatchStatus status = fd.status ? parse_match_status(*fd.status) : match.status;
    // Missing goals in the feed clear the stored score. An entry equal in both scores and status
    // is skipped, so the write carries only real changes.
    if (home_score == match.home_score && away_score == match.away_score &&
        status == match.status) {
      continue;
    }
    Match updated = match;
    updated.home_score = home_score;
    updated.away_score = away_score;
    updated.status = status;
    updates.push_back(std::move(updated));
  }
  return updates;
}

}  // namespace

std::string football_data_matches_url() {
  std::string_view origin = DEFAULT_ORIGIN;
  if (const char* configured = std::getenv(URL_VARIABLE); configured && *configured) {
    origin = configured;
  }
  while (origin.ends_with('/')) origin.remove_suffix(1);
  // Every trailing slash was stripped above, so the origin and the path join with exactly one
  // slash.
  return fmt::format("{}{}", origin, FOOTBALL_DATA_MATCHES_PATH);
}

std::optional<std::string> read_football_data_token(AppState& state) {
  // A stored secret wins only when it is not blank. Otherwise the environment variable is tried,
  // and only when it is valid UTF-8.
  if (auto stored = read_secret(state, FOOTBALL_DATA_TOKEN_ACCOUNT)) {
    if (auto token = non_blank(*stored)) return token;
  }
  const char* from_environment = std::getenv(TOKEN_VARIABLE);
  if (from_environment && is_valid_utf8(from_environment)) return non_blank(from_environment);
  return std::nullopt;
}

std::optional<MatchKey> make_match_key(std::string_view kickoff, std::string_view home,
                                       std::string_view away) {
  auto instant = parse_kickoff(kickoff);
  if (!instant) return std::nullopt;
  MatchKey key{"", ascii_upper(trim_white_space(home)), ascii_upper(trim_white_space(away))};
  if (key.home.empty() || key.away.empty()) return std::nullopt;
  // The date is the UTC calendar day of the parsed instant, formatted as YYYY-MM-DD. Two kick-off
  // texts on the same UTC day with different times therefore give the same key.
  std::chrono::year_month_day date(std::chrono::floor<std::chrono::days>(*instant));
  key.date = fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                         static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return key;
}

std::string fd_team_code(const FdTeam& team) {
  // A blank tla falls through to the name, which is first mapped through the team table. An empty
  // result makes make_match_key reject the entry.
  if (team.tla) {
    std::string code = ascii_upper(trim_white_space(*team.tla));
    if (!code.empty()) return code;
  }
  if (team.name) {
    if (auto code = lookup_team_code(*team.name)) return std::move(*code);
    return ascii_upper(trim_white_space(*team.name));
  }
  return "";
}

Result<std::uint64_t> refresh_from_football_data(AppState& state,
                                                 const std::optional<std::string>& token) {
  // Without a token the refresh is skipped and counts as zero updates, not as an error.
  if (!token) {
    log::info(log::SCHEDULE,
              "未配置 football-data token，跳过增量刷新（仅用 openfootball 离线赛程）");
    return 0;
  }
  const FdDoc feed = TRY(fetch_feed(*token));
  const std::vector<Match> stored = TRY(load_all_matches(state));
  const std::vector<Match> updates = collect_updates(stored, feed);
  // With no updates nothing is written, but the zero count is still logged and returned.
  if (!updates.empty()) TRY(upsert_matches(state, updates));
  log::info(log::SCHEDULE,
            fmt::format("football-data 增量刷新：更新 {} 场比分/状态", updates.size()));
  return updates.size();
}

}  // namespace kd
