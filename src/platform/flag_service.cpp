#include "platform/flag_service.h"

#include <cstdlib>
#include <string_view>

namespace kd {

namespace {

constexpr std::string_view DEFAULT_FLAG_SERVICE = "https://flagcdn.com";
constexpr const char* FLAG_SERVICE_VARIABLE = "KICKDESK_FLAG_SERVICE";

}  // namespace

std::string flag_service() {
  std::string_view service = DEFAULT_FLAG_SERVICE;
  if (const char* configured = std::getenv(FLAG_SERVICE_VARIABLE)) {
    std::string_view value = configured;
    // Only a web address: the pages put it into image addresses as it stands.
    if (value.starts_with("http://") || value.starts_with("https://")) service = value;
  }
  while (service.ends_with('/')) service.remove_suffix(1);
  return std::string(service);
}

}  // namespace kd
