#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "util/strict_json.h"

// How the AI profile is read, from the settings row and from what the page sends: the one reader
// of its forms, so that whatever reads the row finds the key where a request takes it from, and
// beside it the writers of the row, which put a key where the reader takes it from.
namespace kd {

// The settings row that holds the profile without its key; an empty value means no profile.
inline constexpr std::string_view AI_PROFILE_KEY = "ai_profile";

// The user's language-model service.
struct AiProfile {
  std::string provider;
  std::optional<std::string> base_url;
  std::string model;
  std::string api_key;

  bool operator==(const AiProfile&) const = default;
};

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

// The key of a settings row, which older versions kept there in plain text: the profile's key in
// whichever form the reader reads. From an object that is no profile, its member apiKey when a
// text. None for any other value.
struct ProfileRowKey {
  nlohmann::json row;  // the row's value as read
  std::string api_key;
};
std::optional<ProfileRowKey> profile_row_key(std::string_view value);
// The member apiKey when it is a text.
std::optional<std::string> profile_api_key(const nlohmann::json& profile);

// The row in compact JSON with the text in the key's place; the rest unchanged.
std::string profile_row_with_key(nlohmann::json row, std::string_view api_key);
// The stored row for a value that reads as a profile: compact, in the value's form, holding
// only what the reader takes from it and the empty key.
std::string profile_row_without_key(const nlohmann::json& value);

}  // namespace kd
