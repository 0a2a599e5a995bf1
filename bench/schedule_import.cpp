// The import of the final openfootball document into a fresh database: conversion of the parsed
// document and both upserts, as the schedule load runs them once the document has arrived.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "database/init.h"
#include "services/feeds/openfootball_doc.h"
#include "services/feeds/schedule_load.h"
#include "support/fixtures.h"

namespace kd {
namespace {

const OpenfootballDoc& final_document() {
  static const OpenfootballDoc doc = [] {
    auto parsed =
        parse_openfootball_doc(test::read_fixture("openfootball/worldcup-2026-final.json"));
    if (!parsed) throw std::runtime_error(parsed.error());
    return std::move(*parsed);
  }();
  return doc;
}

// A migrated, empty app.db in its own directory; the previous one is closed and removed first.
std::shared_ptr<AppState> fresh_state(std::unique_ptr<test::TempDir>& dir,
                                      std::shared_ptr<AppState>& previous) {
  previous.reset();
  dir = std::make_unique<test::TempDir>();
  auto connection = init_database(dir->path() / "app.db");
  if (!connection) throw std::runtime_error(connection.error().message());
  return std::make_shared<AppState>(std::move(*connection), nullptr);
}

void BM_ImportFinalDocumentIntoFreshDatabase(benchmark::State& bench) {
  std::unique_ptr<test::TempDir> dir;
  std::shared_ptr<AppState> state;
  for (auto _ : bench) {
    bench.PauseTiming();
    state = fresh_state(dir, state);
    bench.ResumeTiming();
    if (!write_schedule(*state, convert_openfootball_doc(final_document()))) {
      throw std::runtime_error("import failed");
    }
  }
}
BENCHMARK(BM_ImportFinalDocumentIntoFreshDatabase)->Unit(benchmark::kMillisecond);

void BM_ParseFinalDocument(benchmark::State& bench) {
  const std::string text = test::read_fixture("openfootball/worldcup-2026-final.json");
  for (auto _ : bench) benchmark::DoNotOptimize(parse_openfootball_doc(text));
}
BENCHMARK(BM_ParseFinalDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kd
