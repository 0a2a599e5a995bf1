#include "services/ai/ai_profile.h"

#include <fmt/format.h>

#include "core/error.h"
#include "net/http_client.h"
#include "util/text.h"

namespace kd {

namespace {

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
