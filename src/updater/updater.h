#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "updater/manifest.h"

namespace kd {

// The largest package an update may be; the program is some tens of megabytes.
inline constexpr std::size_t MAX_PACKAGE_BYTES = std::size_t{128} << 20;
// The slowest line a download is waited for: 32 KiB/s, 256 kbit/s, a poor mobile line. Even
// the largest package arrives there in time (4096 s, about 68 minutes); a release of 50 MB
// needs only 100 kbit/s.
inline constexpr std::size_t PACKAGE_FLOOR_BYTES_PER_SECOND = 32 << 10;
inline constexpr std::chrono::seconds PACKAGE_DEADLINE{MAX_PACKAGE_BYTES /
                                                       PACKAGE_FLOOR_BYTES_PER_SECOND};

struct UpdaterSettings {
  std::string endpoint;    // URL of the update manifest
  std::string public_key;  // the minisign public key every package must be signed with
  std::string current_version;
  std::filesystem::path executable;  // what an installed update replaces
  // The whole manifest fetch, so that a check always comes to an end.
  std::chrono::milliseconds manifest_deadline = std::chrono::seconds(30);
  // The whole package download, so that a trickling host cannot keep it going for hours.
  std::chrono::milliseconds package_deadline = PACKAGE_DEADLINE;
};

// One progress event of a download:
//   {"event": "Started", "data": {"contentLength": n or null}}
//   {"event": "Progress", "data": {"chunkLength": n}}
//   {"event": "Finished"}
using UpdateEventSink = std::function<void(const nlohmann::json& event)>;

// The self-update: manifest check, download, signature check, install. Safe to call from any
// thread; calls may overlap.
class Updater {
 public:
  explicit Updater(UpdaterSettings settings) : settings_(std::move(settings)) {}

  // The release the manifest offers when it is newer than this build, else none. The release
  // found is the one that download_and_install installs.
  // A failure of either call answers a text for the user, in the program's language, and logs
  // the technical reason beside it.
  std::expected<std::optional<UpdateRelease>, std::string> check();

  // Downloads the release of the last check, verifies its signature against the built-in key
  // and only then replaces the executable (atomically). Nothing is written when any step fails.
  // Partial files of earlier installs that were cut off (a killed program) are removed first.
  std::expected<void, std::string> download_and_install(const UpdateEventSink& events);

 private:
  UpdaterSettings settings_;
  std::mutex mutex_;
  std::optional<UpdateRelease> found_;
  // One install writes at a time: each first removes the partial files that installs cut off
  // before it left beside the executable, which must not be the file of one still writing.
  std::mutex install_mutex_;
};

}  // namespace kd
