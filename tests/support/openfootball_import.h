#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "services/feeds/openfootball_convert.h"
#include "services/feeds/openfootball_doc.h"
#include "services/tournament/match_store.h"
#include "services/tournament/team_store.h"
#include "state/app_state.h"
#include "support/fixtures.h"

namespace kd::test {

// An openfootball fixture document, parsed.
inline OpenfootballDoc read_openfootball_fixture(const std::string& fixture) {
  auto doc = parse_openfootball_doc(read_fixture(fixture));
  if (!doc) throw std::runtime_error(doc.error());
  return std::move(*doc);
}

// The matches of a parsed document, converted as the schedule import converts them.
inline std::vector<Match> openfootball_matches(const OpenfootballDoc& doc) {
  std::vector<Match> matches;
  for (std::size_t i = 0; i < doc.matches.size(); ++i) {
    matches.push_back(convert_of_match(doc.matches[i], i));
  }
  return matches;
}

// Stores the teams and matches of an openfootball fixture document as the schedule import does.
inline void import_openfootball_fixture(AppState& state, const std::string& fixture) {
  const OpenfootballDoc doc = read_openfootball_fixture(fixture);
  auto teams = upsert_teams(state, build_team_rows(collect_team_groups(doc)));
  if (!teams) throw std::runtime_error(teams.error().message());
  auto stored = upsert_matches(state, openfootball_matches(doc));
  if (!stored) throw std::runtime_error(stored.error().message());
}

}  // namespace kd::test
