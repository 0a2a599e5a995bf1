/*
 * Finds the AI key in a stored ai_profile row and writes another key in its place, reading the row
 * through read_profile_text so it is taken the way the profile loader takes it.
 */
#include "config/profile_key.h"

#include "config/ai_profile_reader.h"

namespace kd {

namespace {

// An array profile gives its fields in order, the key last.
constexpr std::size_t ARRAY_KEY_INDEX = 3;

}  // namespace

std::optional<ProfileRowKey> profile_row_key(std::string_view value) {
  auto text = read_profile_text(value);
  // Text that is not exactly one JSON value yields no key.
  if (!text) return std::nullopt;
  std::optional<std::string> api_key;
  if (text->profile) {
    api_key = std::move(text->profile->api_key);
  } else if (text->document.root().is_object()) {
    api_key = profile_api_key(text->document.root());
  }
  if (!api_key) return std::nullopt;
  return ProfileRowKey{text->document.release_root(), std::move(*api_key)};
}

std::optional<std::string> profile_api_key(const nlohmann::json& profile) {
  auto member = profile.find("apiKey");
  if (member == profile.end() || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

std::string profile_row_with_key(nlohmann::json row, std::string_view api_key) {
  if (row.is_array()) {
    // An array of three or fewer elements has no key slot and is left unchanged.
    if (row.size() > ARRAY_KEY_INDEX) row[ARRAY_KEY_INDEX] = api_key;
  } else {
    row["apiKey"] = api_key;
  }
  // Compact output with non-ASCII text kept unescaped; invalid UTF-8 is replaced instead of making
  // dump throw.
  return row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kd
