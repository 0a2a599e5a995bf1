#include "commands/config_commands.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/ai_profile_reader.h"
#include "config/config_store.h"
#include "config/secrets.h"
#include "services/ai/ai_profile.h"
#include "util/strict_json.h"
#include "util/text.h"

namespace kd {

namespace {

AppError setting_not_found(std::string_view key) {
  return AppError::not_found(fmt::format("配置项 '{}' 不存在", key));
}

// A profile that still carries a plain key (one that could not be moved) is shown with the
// marker in its place.
std::string shown_profile(std::string value) {
  auto found = profile_row_key(value);
  if (!found || found->api_key.empty()) return value;
  return profile_row_with_key(std::move(found->row), SECRET_SET_MARKER);
}

Result<std::vector<AppConfig>> get_all_config(AppState& state) {
  std::vector<AppConfig> rows = TRY(list_config_values(state));
  std::erase_if(rows, [](const AppConfig& row) { return row.key == FOOTBALL_DATA_TOKEN_ACCOUNT; });
  if (read_secret(state, FOOTBALL_DATA_TOKEN_ACCOUNT)) {
    AppConfig marker{std::string(FOOTBALL_DATA_TOKEN_ACCOUNT), std::string(SECRET_SET_MARKER)};
    auto place = std::ranges::lower_bound(rows, marker.key, {}, &AppConfig::key);
    rows.insert(place, std::move(marker));
  }
  for (auto& row : rows) {
    if (row.key == AI_PROFILE_KEY) row.value = shown_profile(std::move(row.value));
  }
  return rows;
}

Result<std::string> get_config(AppState& state, const std::string& key) {
  if (key == FOOTBALL_DATA_TOKEN_ACCOUNT) {
    if (!read_secret(state, FOOTBALL_DATA_TOKEN_ACCOUNT)) return fail(setting_not_found(key));
    return std::string(SECRET_SET_MARKER);
  }
  auto value = TRY(get_config_value(state, key));
  if (!value) return fail(setting_not_found(key));
  return key == AI_PROFILE_KEY ? shown_profile(std::move(*value)) : std::move(*value);
}

Result<void> set_football_data_token(AppState& state, const std::string& value) {
  std::string_view trimmed = trim_white_space(value);
  // The settings page sends the marker back unchanged when the user did not touch the token.
  if (trimmed == SECRET_SET_MARKER) return {};
  if (trimmed.empty()) {
    TRY(delete_secret(state.secrets(), FOOTBALL_DATA_TOKEN_ACCOUNT));
  } else {
    TRY(store_secret(state.secrets(), FOOTBALL_DATA_TOKEN_ACCOUNT, value));
  }
  // A plain token that an earlier move could not take would otherwise still read as set, and the
  // next process would move it over the token just chosen.
  TRY(delete_config_value(state, FOOTBALL_DATA_TOKEN_ACCOUNT));
  return {};
}

AppError unreadable_profile(std::string_view reason) {
  return AppError::invalid_input(fmt::format("AI 配置无法读取: {}", reason));
}

// The value is read as the profile is read from the row, so the address that is checked and the
// key that is moved are the ones a request would use. A profile is stored without its key and
// without what the reader ignores. An object that is no profile keeps the older rule: its member
// apiKey goes to the credential store, its other members stay. Anything else would be a row that
// nothing reads yet that may well hold a key, so it is refused; only a blank value, no profile,
// is kept as it is.
Result<void> set_ai_profile(AppState& state, const std::string& value) {
  if (trim_white_space(value).empty()) return set_config_value(state, AI_PROFILE_KEY, value);
  auto text = read_profile_text(value);
  if (!text) return fail(unreadable_profile(text.error()));
  const nlohmann::json& read = text->document.root();
  if (const auto& profile = text->profile) {
    TRY(refuse_url_credentials(profile->base_url.value_or("")));
    if (!trim_white_space(profile->api_key).empty()) {
      TRY(store_secret(state.secrets(), AI_API_KEY_ACCOUNT, profile->api_key));
    }
    return set_config_value(state, AI_PROFILE_KEY, profile_row_without_key(read));
  }
  if (!read.is_object()) return fail(unreadable_profile(text->profile.error()));
  // With a member given twice no one can say which value is the key or the address.
  if (auto repeated = text->document.first_repeated_key(read)) {
    return fail(unreadable_profile(strict_json::duplicate_field(*repeated)));
  }
  if (auto base_url = read.find("baseUrl"); base_url != read.end() && base_url->is_string()) {
    TRY(refuse_url_credentials(base_url->get_ref<const std::string&>()));
  }
  auto api_key = profile_api_key(read);
  if (!api_key || trim_white_space(*api_key).empty()) {
    return set_config_value(state, AI_PROFILE_KEY, value);
  }
  TRY(store_secret(state.secrets(), AI_API_KEY_ACCOUNT, *api_key));
  return set_config_value(state, AI_PROFILE_KEY, profile_row_with_key(read, ""));
}

Result<void> set_config(AppState& state, const std::string& key, const std::string& value) {
  if (key.empty()) return fail(AppError::invalid_input("配置键不能为空"));
  move_plain_secrets(state);
  if (key == FOOTBALL_DATA_TOKEN_ACCOUNT) return set_football_data_token(state, value);
  if (key == AI_PROFILE_KEY) return set_ai_profile(state, value);
  return set_config_value(state, key, value);
}

Result<void> delete_config(AppState& state, const std::string& key) {
  if (key == FOOTBALL_DATA_TOKEN_ACCOUNT) {
    bool row_visible = TRY(get_config_value(state, key)).has_value();
    if (!read_secret(state, FOOTBALL_DATA_TOKEN_ACCOUNT) && !row_visible) {
      return fail(setting_not_found(key));
    }
    TRY(delete_secret(state.secrets(), FOOTBALL_DATA_TOKEN_ACCOUNT));
    TRY(delete_config_value(state, key));
    return {};
  }
  if (TRY(delete_config_value(state, key)) == 0) return fail(setting_not_found(key));
  if (key == AI_PROFILE_KEY) TRY(delete_secret(state.secrets(), AI_API_KEY_ACCOUNT));
  return {};
}

Reply get_all_config_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  return respond(get_all_config(*state), app_config_list_json);
}

Reply get_config_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  auto key = TRY(args.text("key"));
  return respond(get_config(*state, key));
}

Reply set_config_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  auto key = TRY(args.text("key"));
  auto value = TRY(args.text("value"));
  return respond(set_config(*state, key, value));
}

Reply delete_config_command(const CommandArgs& args) {
  auto state = TRY(args.state());
  auto key = TRY(args.text("key"));
  return respond(delete_config(*state, key));
}

}  // namespace

void register_config_commands(Dispatcher& dispatcher) {
  dispatcher.register_body("get_all_config", get_all_config_command);
  dispatcher.register_body("get_config", get_config_command);
  dispatcher.register_body("set_config", set_config_command);
  dispatcher.register_body("delete_config", delete_config_command);
}

}  // namespace kd
