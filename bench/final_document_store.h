#pragma once

// A database holding the 104 matches of the final document, made once per benchmark program.

#include "support/openfootball_import.h"
#include "support/test_store.h"

namespace kd::bench {

class FinalDocumentStore {
 public:
  FinalDocumentStore() {
    test::import_openfootball_fixture(store_.state(), "openfootball/worldcup-2026-final.json");
  }
  AppState& state() { return store_.state(); }

 private:
  test::TestStore store_;
};

inline FinalDocumentStore& final_document_store() {
  static FinalDocumentStore instance;
  return instance;
}

}  // namespace kd::bench
