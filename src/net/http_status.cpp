/*
 * Formats a status code as its number with the standard reason phrase, or a placeholder.
 */
#include "net/http_status.h"

#include <fmt/format.h>

#include "net/http_client.h"

namespace kd {

std::string http_status_text(long status) {
  std::string_view reason = http::reason_phrase(status);
  return fmt::format("{} {}", status, reason.empty() ? "<unknown status code>" : reason);
}

}  // namespace kd
