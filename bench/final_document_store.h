#pragma once

// A database holding the 104 matches of the final document, made once per benchmark program.

#include <memory>
#include <stdexcept>

#include "database/init.h"
#include "support/fixtures.h"
#include "support/openfootball_import.h"

namespace kd::bench {

class FinalDocumentStore {
 public:
  FinalDocumentStore() {
    auto connection = init_database(dir_.path() / "app.db");
    if (!connection) throw std::runtime_error(connection.error().message());
    // The measured queries never touch the credential store.
    state_ = std::make_shared<AppState>(std::move(*connection), nullptr);
    test::import_openfootball_fixture(*state_, "openfootball/worldcup-2026-final.json");
  }
  AppState& state() { return *state_; }

 private:
  test::TempDir dir_;
  std::shared_ptr<AppState> state_;
};

inline FinalDocumentStore& final_document_store() {
  static FinalDocumentStore instance;
  return instance;
}

}  // namespace kd::bench
