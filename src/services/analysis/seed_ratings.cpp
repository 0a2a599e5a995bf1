/*
 * Holds the pre-tournament seed ratings and answers a team's seed by its code. lookup_seed_rating
 * first normalises the code through the team table and then asks seed_of_normalized_code, which
 * builds a hash map from the fixed array once, on its first call, and answers the default rating
 * for any code the array lacks.
 */
#include "services/analysis/seed_ratings.h"

#include <unordered_map>

#include "services/tournament/team_table.h"

namespace kd {

// The header declares the same count of 84, so adding or removing a row means changing both. The
// map below keys on these views, which stay valid because they point at string literals that last
// for the whole program.
const std::array<SeedRating, 84> ELO_SEED_RATINGS{{
    {"USA", 1835}, {"CAN", 1750}, {"MEX", 1800}, {"FRA", 2085}, {"ENG", 2010}, {"ESP", 2070},
    {"GER", 1960}, {"POR", 2000}, {"NED", 1995}, {"BEL", 1925}, {"ITA", 1965}, {"CRO", 1935},
    {"SUI", 1860}, {"DEN", 1850}, {"POL", 1775}, {"SRB", 1820}, {"BIH", 1700}, {"WAL", 1760},
    {"SCO", 1765}, {"AUT", 1810}, {"UKR", 1795}, {"TUR", 1800}, {"SWE", 1780}, {"NOR", 1800},
    {"CZE", 1760}, {"HUN", 1780}, {"GRE", 1760}, {"ROU", 1730}, {"SVK", 1730}, {"SVN", 1720},
    {"IRL", 1700}, {"ISL", 1680}, {"ALB", 1680}, {"FIN", 1680}, {"GEO", 1700}, {"ARG", 2105},
    {"BRA", 2045}, {"URU", 1920}, {"COL", 1900}, {"ECU", 1790}, {"PER", 1750}, {"CHI", 1750},
    {"PAR", 1720}, {"VEN", 1710}, {"BOL", 1600}, {"JPN", 1850}, {"KOR", 1790}, {"AUS", 1760},
    {"IRN", 1815}, {"KSA", 1640}, {"QAT", 1680}, {"UZB", 1650}, {"IRQ", 1650}, {"JOR", 1625},
    {"UAE", 1620}, {"CHN", 1535}, {"PRK", 1540}, {"OMA", 1600}, {"BHR", 1505}, {"MAR", 1895},
    {"SEN", 1825}, {"GHA", 1700}, {"NGA", 1785}, {"CMR", 1750}, {"EGY", 1790}, {"TUN", 1740},
    {"ALG", 1780}, {"CIV", 1740}, {"RSA", 1670}, {"MLI", 1705}, {"BFA", 1680}, {"CPV", 1665},
    {"COD", 1690}, {"ANG", 1600}, {"ZAM", 1585}, {"GAB", 1600}, {"CRC", 1685}, {"PAN", 1685},
    {"JAM", 1655}, {"HON", 1610}, {"CUW", 1555}, {"SUR", 1510}, {"HAI", 1560}, {"NZL", 1600},
}};

double seed_of_normalized_code(std::string_view code) {
  // Every command replays the whole tournament, so the table is looked up by hash.
  static const std::unordered_map<std::string_view, double> seeds = [] {
    std::unordered_map<std::string_view, double> by_code;
    // emplace keeps the first row for a code, so a code listed twice would keep its earlier seed.
    for (const auto& row : ELO_SEED_RATINGS) by_code.emplace(row.code, row.seed);
    return by_code;
  }();
  auto found = seeds.find(code);
  return found != seeds.end() ? found->second : DEFAULT_ELO_RATING;
}

double lookup_seed_rating(std::string_view code) {
  return seed_of_normalized_code(normalize_team_code(code));
}

}  // namespace kd
