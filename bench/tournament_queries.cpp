// The read-only tournament queries over the 104 matches of the final document, each measured
// as its command runs it: the store reads, the computation and the JSON writer.
#include <benchmark/benchmark.h>

#include "final_document_store.h"
#include "models/bracket_round.h"
#include "models/match_json.h"
#include "models/overview.h"
#include "services/tournament/bracket.h"
#include "services/tournament/schedule_queries.h"
#include "services/tournament/standings.h"

namespace kd {
namespace {

bench::FinalDocumentStore& store() { return bench::final_document_store(); }

void BM_GetStandings(benchmark::State& bench) {
  for (auto _ : bench) {
    auto standings = build_standings(store().state());
    benchmark::DoNotOptimize(write_group_standings(standings.value()));
  }
}
BENCHMARK(BM_GetStandings)->Unit(benchmark::kMicrosecond);

void BM_GetBracket(benchmark::State& bench) {
  for (auto _ : bench) {
    auto bracket = build_bracket(store().state());
    benchmark::DoNotOptimize(write_bracket(bracket.value()));
  }
}
BENCHMARK(BM_GetBracket)->Unit(benchmark::kMicrosecond);

void BM_GetOverview(benchmark::State& bench) {
  // Mid-tournament, so that today and the next match are both found.
  const UtcInstant now = *parse_kickoff("2026-06-20T12:00:00Z");
  for (auto _ : bench) {
    auto overview = build_overview(store().state(), [now] { return now; });
    benchmark::DoNotOptimize(write_overview(overview.value()));
  }
}
BENCHMARK(BM_GetOverview)->Unit(benchmark::kMicrosecond);

void BM_GetSchedule(benchmark::State& bench) {
  for (auto _ : bench) {
    auto schedule = get_schedule(store().state(), std::nullopt);
    benchmark::DoNotOptimize(write_matches(schedule.value()));
  }
}
BENCHMARK(BM_GetSchedule)->Unit(benchmark::kMicrosecond);

void BM_GetScheduleByTeam(benchmark::State& bench) {
  const ScheduleFilter filter{.team = "arg"};
  for (auto _ : bench) {
    auto schedule = get_schedule(store().state(), filter);
    benchmark::DoNotOptimize(write_matches(schedule.value()));
  }
}
BENCHMARK(BM_GetScheduleByTeam)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kd
