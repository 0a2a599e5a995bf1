/*
 * Serialises an Overview by reusing the match writers, so each listed or next match has exactly
 * the keys of a single match object.
 */
#include "models/overview.h"

#include "models/match_json.h"

namespace kd {

nlohmann::ordered_json write_overview(const Overview& overview) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["live"] = write_matches(overview.live);
  out["today"] = write_matches(overview.today);
  out["nextMatch"] =
      overview.next_match ? write_match(*overview.next_match) : nlohmann::ordered_json(nullptr);
  return out;
}

}  // namespace kd
