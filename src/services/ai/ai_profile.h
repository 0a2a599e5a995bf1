#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "util/strict_json.h"

namespace kd {

inline constexpr std::string_view PROVIDER_ANTHROPIC = "anthropic";
inline constexpr std::string_view PROVIDER_OPENAI_COMPATIBLE = "openai_compatible";

// The user's language-model service.
struct AiProfile {
  std::string provider;
  std::optional<std::string> base_url;
  std::string model;
  std::string api_key;

  bool operator==(const AiProfile&) const = default;
};

// "anthropic" for the Anthropic names (trimmed, ASCII case ignored), else "openai_compatible".
std::string normalize_provider(std::string_view provider);

// Reads a profile from an object (members by name, others ignored) or from an array of the
// values in field order, the key optional. The error is the reader's message.
std::expected<AiProfile, std::string> read_ai_profile(const nlohmann::json& value);

// A text read as the stored profile is read: white space at both ends removed, then one JSON
// value (trailing text is an error), and the profile read from that value.
struct ProfileText {
  strict_json::Document document;
  // A member given twice is an error here.
  std::expected<AiProfile, std::string> profile;
};
std::expected<ProfileText, std::string> read_profile_text(std::string_view text);

// The profile of read_profile_text, any failure to read as the reader's message.
std::expected<AiProfile, std::string> parse_ai_profile(std::string_view text);

// The stored row for a value that reads as a profile: compact, in the value's form, holding
// only what the reader takes from it and the empty key.
std::string profile_row_without_key(const nlohmann::json& value);

// Refuses a base address that names a user or a password, as the network library reads it for a
// request: such an address would keep a secret in the settings row and hand it back to the page.
Result<void> refuse_url_credentials(std::string_view base_url);

// Every field, in field order, the base address null when none.
nlohmann::ordered_json write_ai_profile(const AiProfile& profile);

}  // namespace kd
