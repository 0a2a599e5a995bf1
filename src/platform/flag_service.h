#pragma once

#include <string>

namespace kd {

// Where the pages load the teams' flag images from: the public flag service, or the http(s)
// address in KICKDESK_FLAG_SERVICE (tests and mirrors), without a trailing slash.
std::string flag_service();

}  // namespace kd
