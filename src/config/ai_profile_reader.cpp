/*
 * Reads an AI profile from JSON text or from a parsed value through a strict_json shape, and
 * builds the stored row with the key replaced or dropped. read_profile_text keeps the parsed
 * document beside the profile result, so callers can still inspect the root when no profile reads.
 * The order of the shape's fields matters: an array row gives the fields by position, and the key
 * comes last.
 */
#include "config/ai_profile_reader.h"

#include <fmt/format.h>

#include "core/error.h"
#include "util/text.h"

namespace kd {

namespace {

namespace sj = strict_json;
using nlohmann::json;

constexpr std::string_view API_KEY_MEMBER = "apiKey";

sj::Read<std::string> text(const json& value) {
  if (!value.is_string()) return std::unexpected(invalid_type_message(value, "a string"));
  return value.get<std::string>();
}

// Builds a field that stores a string through a pointer to member; a value that is not a string is
// refused with the type message.
sj::Field<AiProfile> text_field(std::string_view key, std::string AiProfile::*member) {
  return {key,
          [member](const sj::Document&, const json& value, AiProfile& profile) -> sj::Read<void> {
            profile.*member = TRY(text(value));
            return {};
          }};
}

const sj::Shape<AiProfile>& profile_shape() {
  static const sj::Shape<AiProfile> shape{
      "struct AiProfile",
      {
          text_field("provider", &AiProfile::provider),
          {"baseUrl",
           [](const sj::Document&, const json& value, AiProfile& profile) -> sj::Read<void> {
             profile.base_url = TRY(sj::optional_text(value));
             return {};
           }},
          text_field("model", &AiProfile::model),
          // Last: an array may leave it out.
          text_field(API_KEY_MEMBER, &AiProfile::api_key),
      },
      3};
  return shape;
}

// Where an array gives the key.
std::size_t array_key_index() { return profile_shape().fields.size() - 1; }

// For an object, provider and model must both be present even after read_record succeeds; an array
// is not checked here.
sj::Read<AiProfile> read_profile(const sj::Document& doc, const json& value) {
  AiProfile profile = TRY(sj::read_record(doc, value, profile_shape()));
  if (value.is_object()) {
    for (std::string_view required : {"provider", "model"}) {
      if (!value.contains(required))
        return std::unexpected(fmt::format("missing field `{}`", required));
    }
  }
  return profile;
}

}  // namespace

std::expected<AiProfile, std::string> read_ai_profile(const nlohmann::json& value) {
  // An already parsed value can no longer show a repeated member.
  return read_profile(sj::Document{}, value);
}

std::expected<ProfileText, std::string> read_profile_text(std::string_view text) {
  // The text is trimmed before parsing. A parse error returns early, while a profile read error is
  // kept inside ProfileText.
  sj::Document doc = TRY(sj::Document::parse(trim_white_space(text)));
  auto profile = read_profile(doc, doc.root());
  return ProfileText{std::move(doc), std::move(profile)};
}

std::expected<AiProfile, std::string> parse_ai_profile(std::string_view text) {
  return TRY(read_profile_text(text)).profile;
}

// The key comes from the profile when it reads, otherwise from an apiKey string member of an
// object root; every other case gives nullopt, as does text that does not parse.
std::optional<ProfileRowKey> profile_row_key(std::string_view value) {
  auto text = read_profile_text(value);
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

std::optional<std::string> profile_api_key(const json& profile) {
  auto member = profile.find(API_KEY_MEMBER);
  if (member == profile.end() || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

// An object gets apiKey set, and the member is added if it is absent. An array has its key slot
// written only when it is long enough: with four fields the index is 3, so a three-element array
// is left as it is. The dump replaces invalid UTF-8 instead of throwing.
std::string profile_row_with_key(json row, std::string_view api_key) {
  if (!row.is_array()) {
    row[API_KEY_MEMBER] = api_key;
  } else if (row.size() > array_key_index()) {
    row[array_key_index()] = api_key;
  }
  return row.dump(-1, ' ', false, json::error_handler_t::replace);
}

// An object row keeps only the members that the shape names, and then gets an empty apiKey.
std::string profile_row_without_key(const json& value) {
  if (value.is_array()) return profile_row_with_key(value, "");
  json row = json::object();
  for (const sj::Field<AiProfile>& field : profile_shape().fields) {
    if (auto member = value.find(field.key); member != value.end()) row[field.key] = *member;
  }
  return profile_row_with_key(std::move(row), "");
}

}  // namespace kd
