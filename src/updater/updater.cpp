#include "updater/updater.h"

#include <fmt/format.h>

#include "updater/download.h"
#include "updater/minisign.h"
#include "util/atomic_file.h"

namespace kd {

namespace {

constexpr std::size_t MAX_MANIFEST_BYTES = 1 << 20;
// The program is some tens of megabytes; a larger package is no update of it.
constexpr std::size_t MAX_PACKAGE_BYTES = std::size_t{128} << 20;

}  // namespace

std::expected<std::optional<UpdateRelease>, std::string> Updater::check() {
  auto current = Version::parse(settings_.current_version);
  if (!current) {
    return std::unexpected(
        fmt::format("this build's version \"{}\" cannot be compared", settings_.current_version));
  }
  auto text = download(settings_.endpoint, {}, MAX_MANIFEST_BYTES, settings_.manifest_deadline);
  if (!text)
    return std::unexpected(fmt::format("cannot fetch the update manifest: {}", text.error()));
  auto release = read_update_manifest(*text, UPDATE_PLATFORM);
  if (!release) return std::unexpected(release.error());
  std::optional<UpdateRelease> offered;
  if (*Version::parse(release->version) > *current) offered = std::move(*release);
  std::lock_guard lock(mutex_);
  found_ = offered;
  return offered;
}

std::expected<void, std::string> Updater::download_and_install(const UpdateEventSink& events) {
  std::optional<UpdateRelease> release;
  {
    std::lock_guard lock(mutex_);
    release = found_;
  }
  if (!release) return std::unexpected("no update has been found to install");
  auto key = minisign::read_public_key(settings_.public_key);
  if (!key)
    return std::unexpected(fmt::format("the built-in update key is unusable: {}", key.error()));
  auto signature = minisign::read_signature(release->signature);
  if (!signature) return std::unexpected(signature.error());

  DownloadObserver observer{
      [&](std::optional<std::uint64_t> length) {
        events({{"event", "Started"},
                {"data", {{"contentLength", length ? nlohmann::json(*length) : nullptr}}}});
      },
      [&](std::size_t chunk) {
        events({{"event", "Progress"}, {"data", {{"chunkLength", chunk}}}});
      }};
  auto package = download(release->url, observer, MAX_PACKAGE_BYTES);
  if (!package)
    return std::unexpected(fmt::format("cannot download the update: {}", package.error()));
  events({{"event", "Finished"}});

  if (auto verified = minisign::verify(*key, *signature, *package); !verified) {
    return std::unexpected(fmt::format("the update was not installed: {}", verified.error()));
  }
  return write_file_atomically(settings_.executable, *package, 0755);
}

}  // namespace kd
