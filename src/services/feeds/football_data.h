#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "services/feeds/football_data_doc.h"
#include "state/app_state.h"

namespace kd {

// The path of the World Cup matches at the football-data API, version 4.
inline constexpr std::string_view FOOTBALL_DATA_MATCHES_PATH = "/v4/competitions/WC/matches";

// The API's origin, or KICKDESK_FOOTBALL_DATA_URL, followed by the matches path.
std::string football_data_matches_url();

// The stored token, else FOOTBALL_DATA_TOKEN; trimmed, and none when blank.
std::optional<std::string> read_football_data_token(AppState& state);

// Which stored match a feed match is: the UTC date of the kick-off and the two team codes.
struct MatchKey {
  std::string date;
  std::string home;
  std::string away;
  auto operator<=>(const MatchKey&) const = default;
};

// None when the kick-off does not parse or a code is blank.
std::optional<MatchKey> make_match_key(std::string_view kickoff, std::string_view home,
                                       std::string_view away);
// The feed team's three-letter code, else the code of its name, else its name upper-cased.
std::string fd_team_code(const FdTeam& team);

// Rewrites the scores and states of stored matches from the feed and answers how many it
// updated. Without a token nothing is fetched and the answer is 0. Never adds or removes a
// match; on any failure nothing is written.
Result<std::uint64_t> refresh_from_football_data(AppState& state,
                                                 const std::optional<std::string>& token);

}  // namespace kd
