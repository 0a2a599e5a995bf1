#include "services/ai/ai_profile_store.h"

#include "config/config_store.h"
#include "config/secrets.h"
#include "services/ai/pretty_json.h"
#include "util/text.h"

namespace kd {

namespace {

constexpr std::string_view EXPORT_KIND = "ai.profile";
constexpr int EXPORT_VERSION = 1;
constexpr std::string_view PRODUCT_TITLE = "踢讯 Kickdesk";

// Trimmed, every trailing slash removed; none when nothing is left.
std::optional<std::string> clean_base_url(const std::optional<std::string>& base_url) {
  if (!base_url) return std::nullopt;
  std::string_view base = trim_white_space(*base_url);
  while (base.ends_with('/')) base.remove_suffix(1);
  if (base.empty()) return std::nullopt;
  return std::string(base);
}

// The key a save must write to the credential store, none when the stored one stays. A blank
// input keeps the stored key; a key that older data left only in the settings row is moved into
// the store now, since the row is about to be rewritten without it.
Result<std::optional<std::string>> key_to_store(AppState& state, std::string_view input_key) {
  if (!input_key.empty()) return std::optional<std::string>(input_key);
  auto stored = read_secret(state, AI_API_KEY_ACCOUNT);
  if (!stored) return fail(AppError::invalid_input("API Key 不能为空"));
  auto in_store = state.secrets().read(AI_API_KEY_ACCOUNT);
  if (in_store && *in_store) return std::optional<std::string>{};
  return stored;
}

Result<std::string> compact_profile_text(const AiProfile& profile) {
  try {
    return write_ai_profile(profile).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::exception& error) {
    return fail(AppError::json(error.what()));
  }
}

}  // namespace

std::optional<AiProfile> load_ai_profile(AppState& state) {
  auto row = get_config_value(state, AI_PROFILE_KEY);
  if (!row || !*row) return std::nullopt;
  // An empty or blank row, what clearing leaves, reads as no JSON at all.
  auto profile = parse_ai_profile(**row);
  if (!profile) return std::nullopt;
  profile->provider = normalize_provider(profile->provider);
  profile->api_key = read_secret(state, AI_API_KEY_ACCOUNT).value_or("");
  if (trim_white_space(profile->model).empty() || trim_white_space(profile->api_key).empty())
    return std::nullopt;
  return std::move(*profile);
}

AiConfigStatus to_ai_config_status(const std::optional<AiProfile>& profile) {
  if (!profile) return {};
  return {true, profile->provider, profile->base_url, profile->model};
}

nlohmann::ordered_json write_ai_config_status(const AiConfigStatus& status) {
  return {{"configured", status.configured},
          {"provider", status.provider},
          {"baseUrl", status.base_url ? nlohmann::ordered_json(*status.base_url) : nullptr},
          {"model", status.model}};
}

Result<AiProfile> require_ai_profile(std::optional<AiProfile> profile, AppError error) {
  if (!profile) return fail(std::move(error));
  return std::move(*profile);
}

Result<AiConfigStatus> save_ai_config(AppState& state, const AiProfile& input) {
  AiProfile profile;
  profile.provider = normalize_provider(input.provider);
  profile.model = std::string(trim_white_space(input.model));
  const std::string_view input_key = trim_white_space(input.api_key);
  if (profile.model.empty()) return fail(AppError::invalid_input("模型名不能为空"));
  const std::optional<std::string> new_key = TRY(key_to_store(state, input_key));
  profile.base_url = clean_base_url(input.base_url);
  TRY(refuse_url_credentials(profile.base_url.value_or("")));
  // The row never holds the key.
  const std::string row = TRY(compact_profile_text(profile));
  if (new_key) TRY(store_secret(state.secrets(), AI_API_KEY_ACCOUNT, *new_key));
  TRY(set_config_value(state, AI_PROFILE_KEY, row));
  return to_ai_config_status(profile);
}

Result<void> clear_ai_config(AppState& state) {
  TRY(delete_secret(state.secrets(), AI_API_KEY_ACCOUNT));
  return set_config_value(state, AI_PROFILE_KEY, "");
}

Result<std::string> export_ai_config(AppState& state) {
  const AiProfile profile =
      TRY(require_ai_profile(load_ai_profile(state), AppError::ai_not_configured()));
  const nlohmann::json document = {
      {"data",
       {{"apiKey", profile.api_key},
        {"baseURL", profile.base_url ? nlohmann::json(*profile.base_url) : nullptr},
        {"model", profile.model},
        {"name", PRODUCT_TITLE},
        {"provider", profile.provider}}},
      {"kind", EXPORT_KIND},
      {"v", EXPORT_VERSION},
  };
  return to_pretty_json(document);
}

}  // namespace kd
