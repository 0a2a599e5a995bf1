#include "config/ai_profile_reader.h"

#include <fmt/format.h>

#include "core/error.h"
#include "util/text.h"

namespace kd {

namespace {

namespace sj = strict_json;
using nlohmann::json;

sj::Read<std::string> text(const json& value) {
  if (!value.is_string()) return std::unexpected(invalid_type_message(value, "a string"));
  return value.get<std::string>();
}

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
          text_field("apiKey", &AiProfile::api_key),
      },
      3};
  return shape;
}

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
  sj::Document doc = TRY(sj::Document::parse(trim_white_space(text)));
  auto profile = read_profile(doc, doc.root());
  return ProfileText{std::move(doc), std::move(profile)};
}

std::expected<AiProfile, std::string> parse_ai_profile(std::string_view text) {
  return TRY(read_profile_text(text)).profile;
}

std::string profile_row_without_key(const json& value) {
  const std::vector<sj::Field<AiProfile>>& fields = profile_shape().fields;
  json row = json::object();
  if (value.is_array()) {
    row = value;
    // The key is the last field, and an array may leave it out.
    if (row.size() == fields.size()) row.back() = "";
  } else {
    for (const sj::Field<AiProfile>& field : fields) {
      if (auto member = value.find(field.key); member != value.end()) row[field.key] = *member;
    }
    row["apiKey"] = "";
  }
  return row.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace kd
