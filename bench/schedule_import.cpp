// The import of the final openfootball document into a fresh database: conversion of the parsed
// document and both upserts, as the schedule load runs them once the document has arrived.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "services/feeds/openfootball_doc.h"
#include "services/feeds/schedule_load.h"
#include "support/fixtures.h"
#include "support/openfootball_import.h"
#include "support/test_store.h"

namespace kd {
namespace {

const OpenfootballDoc& final_document() {
  static const OpenfootballDoc doc =
      test::read_openfootball_fixture("openfootball/worldcup-2026-final.json");
  return doc;
}

void BM_ImportFinalDocumentIntoFreshDatabase(benchmark::State& bench) {
  std::unique_ptr<test::TestStore> store;
  for (auto _ : bench) {
    bench.PauseTiming();
    // A migrated, empty app.db in its own directory; the previous one is closed and removed first.
    store.reset();
    store = std::make_unique<test::TestStore>();
    bench.ResumeTiming();
    if (!write_schedule(store->state(), convert_openfootball_doc(final_document()))) {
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
