#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "services/ai/ai_profile.h"
#include "state/app_state.h"

namespace kd {

// What the front end may know of the profile: never the key.
struct AiConfigStatus {
  bool configured = false;
  std::string provider{PROVIDER_OPENAI_COMPATIBLE};
  std::optional<std::string> base_url;
  std::string model;

  bool operator==(const AiConfigStatus&) const = default;
};

// The stored profile with its key, when it is usable: readable, with a model and a key. Any
// failure to read counts as no profile.
std::optional<AiProfile> load_ai_profile(AppState& state);

AiConfigStatus to_ai_config_status(const std::optional<AiProfile>& profile);
nlohmann::ordered_json write_ai_config_status(const AiConfigStatus& status);

// The profile, or the given error when there is none.
Result<AiProfile> require_ai_profile(std::optional<AiProfile> profile, AppError error);

// Cleans and stores the profile, its key in the credential store. A blank key keeps the key
// already stored.
Result<AiConfigStatus> save_ai_config(AppState& state, const AiProfile& input);

// Removes the key and empties the row, which stays.
Result<void> clear_ai_config(AppState& state);

// The whole profile, key included, as the indented "ai.profile" document that another
// installation can paste.
Result<std::string> export_ai_config(AppState& state);

}  // namespace kd
