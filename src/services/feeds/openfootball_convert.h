#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/match.h"
#include "models/team.h"
#include "services/feeds/openfootball_doc.h"

namespace kd {

// Team code to group label, ordered by code; the first label a code meets stays.
using TeamGroups = std::map<std::string, std::string>;

// The team rows and matches of a whole document, in the order the import writes them.
struct ConvertedSchedule {
  std::vector<Team> teams;
  std::vector<Match> matches;
};
ConvertedSchedule convert_openfootball_doc(const OpenfootballDoc& doc);

TeamGroups collect_team_groups(const OpenfootballDoc& doc);
std::vector<Team> build_team_rows(const TeamGroups& groups);
// The match at `position` (from 0) of the document's list.
Match convert_of_match(const OfMatch& of, std::size_t position);

// "Group A" gives "A": trimmed, then one leading "Group " removed.
std::string normalize_group_label(const std::optional<std::string>& group);
// The stage key of a round text such as "Round of 32"; "group" for anything unrecognised.
std::string_view classify_stage(const std::optional<std::string>& round);
// The UTC kick-off text "%Y-%m-%dT%H:%M:%SZ" of a date and a time such as "13:00 UTC-6".
std::string openfootball_kickoff_text(const std::optional<std::string>& date,
                                      const std::optional<std::string>& time);
// The date text trimmed, followed by "T00:00:00Z".
std::string midnight_kickoff_text(std::string_view date);

}  // namespace kd
