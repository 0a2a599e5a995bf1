#pragma once

#include <string>
#include <string_view>

namespace kd {

namespace http {

// The standard reason phrase of a status code ("Not Found"), empty for an unknown code.
std::string_view reason_phrase(long status);

}  // namespace http

// The status as its number and standard reason phrase: "404 Not Found"; "<unknown status code>"
// stands in for a number without one.
std::string http_status_text(long status);

// What the client says of a body that arrived whole but is no document of the expected kind.
inline constexpr std::string_view BODY_DECODE_FAILURE = "error decoding response body";

}  // namespace kd
