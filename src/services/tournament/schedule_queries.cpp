/*
 * Answers the schedule queries from one read of all stored matches: the filtered list, the matches
 * kicking off on today's Beijing date, and an overview of live, today's and the next scheduled
 * match. Each public function loads the matches itself and then works on its own copy in memory.
 * Within build_overview, all three parts come from the same loaded list.
 */
#include "services/tournament/schedule_queries.h"

#include <algorithm>
#include <iterator>

#include "services/tournament/match_store.h"

namespace kd {

namespace {

// The clock is called inside the predicate, once for each match, not once for the whole list.
std::vector<Match> kicking_off_today(const std::vector<Match>& matches, const UtcClock& clock) {
  std::vector<Match> today;
  std::ranges::copy_if(matches, std::back_inserter(today), [&](const Match& match) {
    return is_today_in_beijing(match.utc_kickoff, clock());
  });
  return today;
}

// Matches that are not SCHEDULED, have kick-off texts that do not parse, or kick off before now
// are skipped, so a kick-off exactly at now still counts. The strict < keeps the first in list
// order on a tie: two 18:00 kick-offs leave the earlier-listed one.
std::optional<Match> next_scheduled_match(const std::vector<Match>& matches, UtcInstant now) {
  const Match* next = nullptr;
  UtcInstant next_kickoff;
  for (const Match& match : matches) {
    if (match.status != MatchStatus::Scheduled) continue;
    auto kickoff = parse_kickoff(match.utc_kickoff);
    if (!kickoff || *kickoff < now) continue;
    if (next == nullptr || *kickoff < next_kickoff) {
      next = &match;
      next_kickoff = *kickoff;
    }
  }
  // The match is copied out because the pointer refers into the caller's vector.
  return next ? std::optional<Match>(*next) : std::nullopt;
}

}  // namespace

Result<std::vector<Match>> get_schedule(AppState& state,
                                        const std::optional<ScheduleFilter>& filter) {
  auto matches = TRY(load_all_matches(state));
  if (filter) {
    std::erase_if(matches,
                  [&](const Match& match) { return !passes_schedule_filter(match, *filter); });
  }
  return matches;
}

Result<std::vector<Match>> get_today_matches(AppState& state, const UtcClock& clock) {
  return kicking_off_today(TRY(load_all_matches(state)), clock);
}

Result<Overview> build_overview(AppState& state, const UtcClock& clock) {
  auto matches = TRY(load_all_matches(state));
  // This single reading of now decides only the next match; kicking_off_today reads the clock
  // again for each match.
  UtcInstant now = clock();
  Overview overview;
  std::ranges::copy_if(matches, std::back_inserter(overview.live),
                       [](const Match& match) { return match.status == MatchStatus::Live; });
  overview.today = kicking_off_today(matches, clock);
  overview.next_match = next_scheduled_match(matches, now);
  return overview;
}

}  // namespace kd
