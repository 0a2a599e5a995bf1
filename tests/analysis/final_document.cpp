#include "analysis/final_document.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <cstdio>

#include "services/team_table.h"
#include "support/fixtures.h"

namespace kd::test {

namespace {

std::string utc_kickoff(const std::string& date, const std::string& time) {
  int year = 0, month = 0, day_of_month = 0, hour = 0, minute = 0, offset = 0;
  EXPECT_EQ(std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day_of_month), 3) << date;
  const std::chrono::sys_days day = std::chrono::year_month_day(
      std::chrono::year(year), std::chrono::month(month), std::chrono::day(day_of_month));
  EXPECT_EQ(std::sscanf(time.c_str(), "%d:%d UTC%d", &hour, &minute, &offset), 3) << time;
  const auto instant = day + std::chrono::hours(hour - offset) + std::chrono::minutes(minute);
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", std::chrono::sys_seconds(instant));
}

std::string code_of(const std::string& name) {
  auto code = lookup_team_code(name);
  EXPECT_TRUE(code) << name;
  return code.value_or(name);
}

}  // namespace

std::vector<Match> read_final_document_matches() {
  const auto document =
      nlohmann::json::parse(read_fixture("openfootball/worldcup-2026-final.json"));
  std::vector<Match> matches;
  std::int64_t position = 0;
  for (const auto& entry : document.at("matches")) {
    ++position;
    Match match;
    match.id = entry.value("num", position);
    match.utc_kickoff = utc_kickoff(entry.at("date"), entry.at("time"));
    match.beijing_kickoff = match.utc_kickoff;
    match.stage = entry.contains("group") ? "group" : "knockout";
    match.group = entry.value("group", "");
    match.home = code_of(entry.at("team1"));
    match.away = code_of(entry.at("team2"));
    match.home_score = entry.at("score").at("ft").at(0).get<std::int64_t>();
    match.away_score = entry.at("score").at("ft").at(1).get<std::int64_t>();
    match.status = MatchStatus::Finished;
    match.venue = entry.value("ground", "");
    matches.push_back(std::move(match));
  }
  return matches;
}

}  // namespace kd::test
