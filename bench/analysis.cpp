// The rating-model commands over the 104 matches of the final document, each measured as its
// command runs it: the store read, the replay and the JSON writer.
#include <benchmark/benchmark.h>

#include "final_document_store.h"
#include "services/analysis/pick_hints.h"
#include "services/analysis/track_record.h"

namespace kd {
namespace {

bench::FinalDocumentStore& store() { return bench::final_document_store(); }

void BM_GetPickHints(benchmark::State& bench) {
  for (auto _ : bench) {
    auto hints = get_pick_hints(store().state());
    benchmark::DoNotOptimize(write_pick_hints(hints.value()));
  }
}
BENCHMARK(BM_GetPickHints)->Unit(benchmark::kMicrosecond);

void BM_GetAiTrackRecord(benchmark::State& bench) {
  for (auto _ : bench) {
    auto record = get_ai_track_record(store().state());
    benchmark::DoNotOptimize(write_track_record(record.value()));
  }
}
BENCHMARK(BM_GetAiTrackRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kd
