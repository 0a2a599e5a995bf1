#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "net/http_client.h"

namespace kd {

// Follows a download as it arrives.
struct DownloadObserver {
  // Once, before the first chunk: the announced length, none when the server gives none.
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  std::function<void(std::size_t chunk_length)> chunk;
};

// Fetches the whole body of a successful (2xx) answer into memory. The error says when no
// request could be made, or gives the client's reason, the answer's status, or a body past
// `max_bytes`. A transfer that stalls (under 1 KiB/s for 30 s) ends; so does one still running
// at the deadline, unless it is zero.
std::expected<std::string, http::Error> download(const std::string& url,
                                                 const DownloadObserver& observer,
                                                 std::size_t max_bytes,
                                                 std::chrono::milliseconds deadline = {});

}  // namespace kd
