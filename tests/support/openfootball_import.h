#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "services/tournament/match_store.h"
#include "services/feeds/openfootball_convert.h"
#include "services/feeds/openfootball_doc.h"
#include "services/tournament/team_store.h"
#include "state/app_state.h"
#include "support/fixtures.h"

namespace kd::test {

// Stores the teams and matches of an openfootball fixture document as the schedule import does.
inline void import_openfootball_fixture(AppState& state, const std::string& fixture) {
  auto doc = parse_openfootball_doc(read_fixture(fixture));
  if (!doc) throw std::runtime_error(doc.error());
  std::vector<Match> matches;
  for (std::size_t i = 0; i < doc->matches.size(); ++i) {
    matches.push_back(convert_of_match(doc->matches[i], i));
  }
  auto teams = upsert_teams(state, build_team_rows(collect_team_groups(*doc)));
  if (!teams) throw std::runtime_error(teams.error().message());
  auto stored = upsert_matches(state, matches);
  if (!stored) throw std::runtime_error(stored.error().message());
}

}  // namespace kd::test
