#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "config/ai_profile_reader.h"
#include "core/error.h"

namespace kd {

inline constexpr std::string_view PROVIDER_ANTHROPIC = "anthropic";
inline constexpr std::string_view PROVIDER_OPENAI_COMPATIBLE = "openai_compatible";

// "anthropic" for the Anthropic names (trimmed, ASCII case ignored), else "openai_compatible".
std::string normalize_provider(std::string_view provider);

// Refuses a base address that names a user or a password, as the network library reads it for a
// request: such an address would keep a secret in the settings row and hand it back to the page.
Result<void> refuse_url_credentials(std::string_view base_url);

// Every field, in field order, the base address null when none.
nlohmann::ordered_json write_ai_profile(const AiProfile& profile);

}  // namespace kd
