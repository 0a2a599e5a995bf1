// The rating-model commands over the 104 matches of the final document, each measured as its
// command runs it: the store read, the replay and the JSON writer.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "database/init.h"
#include "services/analysis/pick_hints.h"
#include "services/analysis/track_record.h"
#include "support/fixtures.h"
#include "tournament/import_document.h"

namespace kd {
namespace {

class FinalDocumentStore {
 public:
  FinalDocumentStore() {
    auto connection = init_database(dir_.path() / "app.db");
    if (!connection) throw std::runtime_error(connection.error().message());
    // The model never touches the credential store.
    state_ = std::make_shared<AppState>(std::move(*connection), nullptr);
    test::import_openfootball_fixture(*state_, "openfootball/worldcup-2026-final.json");
  }
  AppState& state() { return *state_; }

 private:
  test::TempDir dir_;
  std::shared_ptr<AppState> state_;
};

FinalDocumentStore& store() {
  static FinalDocumentStore instance;
  return instance;
}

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
