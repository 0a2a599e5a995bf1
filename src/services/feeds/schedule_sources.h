#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"
#include "services/feeds/openfootball_doc.h"

namespace kd {

// The total time one request to a source may take.
inline constexpr std::int64_t SCHEDULE_FETCH_TIMEOUT_SECS = 20;

// A tournament has 104 matches; a document with more than this is no schedule of one, and storing
// it would leave every match query of the program crawling through it.
inline constexpr std::size_t SCHEDULE_MAX_MATCHES = 1000;

// The product's own file host, then a public CDN and the raw-file host of the openfootball
// repository; KICKDESK_SCHEDULE_SOURCES (comma-separated URLs) replaces the list.
std::vector<std::string> schedule_sources();

// The document of the first source that answers with a readable one. Each failing source is
// logged and the next tried; when all fail, INTERNAL with the last failure text.
Result<OpenfootballDoc> fetch_openfootball_doc();

}  // namespace kd
