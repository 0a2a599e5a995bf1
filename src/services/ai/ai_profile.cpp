#include "services/ai/ai_profile.h"

#include <fmt/format.h>

#include "core/error.h"
#include "net/http_client.h"
#include "util/strict_json.h"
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

// Whether a request to the address would send a user name or a password. An address that the
// network library cannot read, or cannot read for want of the library, is taken to name one when
// it holds an "@" anywhere: no one can then say where its host begins.
bool names_credentials(std::string_view address) {
  const auto credentials = http::url_credentials(address);
  if (!credentials) return address.find('@') != std::string_view::npos;
  return credentials->user || credentials->password;
}

}  // namespace

std::string normalize_provider(std::string_view provider) {
  const std::string name = ascii_lower(trim_white_space(provider));
  if (name == "anthropic" || name == "claude" || name == "claude_code" || name == "claude-code") {
    return std::string(PROVIDER_ANTHROPIC);
  }
  return std::string(PROVIDER_OPENAI_COMPATIBLE);
}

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

Result<void> refuse_url_credentials(std::string_view base_url) {
  // As given it is what a request goes to; trimmed it is what a save stores.
  const std::string_view trimmed = trim_white_space(base_url);
  if (trimmed.empty()) return {};
  if (!names_credentials(base_url) && !names_credentials(trimmed)) return {};
  return fail(
      AppError::invalid_input("接口地址不能包含用户名或密码，API Key 请填在「API Key」一栏"));
}

nlohmann::ordered_json write_ai_profile(const AiProfile& profile) {
  return {{"provider", profile.provider},
          {"baseUrl", profile.base_url ? nlohmann::ordered_json(*profile.base_url) : nullptr},
          {"model", profile.model},
          {"apiKey", profile.api_key}};
}

}  // namespace kd
