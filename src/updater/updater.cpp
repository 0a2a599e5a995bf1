/*
 * Runs the self-update through Updater. check() compares this build's version with the manifest's
 * and records a newer release in found_; download_and_install() takes that record, downloads the
 * package with progress events, verifies it with minisign and writes it over the executable.
 * Failed steps go through failure(), which logs the reason and returns the user's text. mutex_
 * guards only found_ and install_mutex_ only the file work, so downloads run unlocked.
 */
#include "updater/updater.h"

#include <fmt/format.h>

#include <string_view>

#include "net/http_client.h"
#include "updater/download.h"
#include "updater/minisign.h"
#include "util/atomic_file.h"
#include "util/log.h"

namespace kd {

namespace {

// 1 << 20 bytes, 1 MiB: the manifest is held whole in memory, and a larger body fails the
// download.
constexpr std::size_t MAX_MANIFEST_BYTES = 1 << 20;

// What the user is told when a step fails.
constexpr std::string_view UPDATE_TEXT_OWN_VERSION = "无法识别本程序的版本号，无法检查更新";
constexpr std::string_view UPDATE_TEXT_UNREACHABLE = "无法连接更新服务器，请检查网络后重试";
constexpr std::string_view UPDATE_TEXT_BAD_MANIFEST = "更新服务器返回的版本信息无法识别";
constexpr std::string_view UPDATE_TEXT_NOTHING_FOUND = "尚未找到可安装的更新，请先检查更新";
constexpr std::string_view UPDATE_TEXT_UNUSABLE_KEY = "本程序内置的更新验证密钥无法使用";
constexpr std::string_view UPDATE_TEXT_DOWNLOAD_FAILED = "下载更新失败，请检查网络后重试";
constexpr std::string_view UPDATE_TEXT_NOT_SIGNED = "更新包未通过签名校验，已停止安装";
constexpr std::string_view UPDATE_TEXT_NOT_WRITTEN = "无法写入新版本，更新未安装";

// What the user reads of a failed step; the log keeps the technical reason beside it.
std::unexpected<std::string> failure(std::string_view shown, std::string_view reason) {
  // The log gets "shown: reason"; the returned error carries only the shown text.
  log::warn(log::APP, fmt::format("{}: {}", shown, reason));
  return std::unexpected(std::string(shown));
}

}  // namespace

std::expected<std::optional<UpdateRelease>, std::string> Updater::check() {
  auto current = Version::parse(settings_.current_version);
  if (!current) {
    return failure(
        UPDATE_TEXT_OWN_VERSION,
        fmt::format("this build's version \"{}\" cannot be compared", settings_.current_version));
  }
  // An empty observer: no progress is reported for the manifest.
  auto text = download(settings_.endpoint, {}, MAX_MANIFEST_BYTES, settings_.manifest_deadline);
  if (!text) {
    // The network is not to blame when the program cannot make a request; the reason is logged.
    if (text.error().kind == http::Error::Kind::NoClient) return std::unexpected(text.error().text);
    return failure(UPDATE_TEXT_UNREACHABLE,
                   fmt::format("cannot fetch the update manifest: {}", text.error().text));
  }
  auto release = read_update_manifest(*text, UPDATE_PLATFORM);
  if (!release) return failure(UPDATE_TEXT_BAD_MANIFEST, release.error());
  std::optional<UpdateRelease> offered;
  // The dereference holds because read_update_manifest refused versions that do not parse. Only a
  // strictly newer version is offered: for this build at 1.2.0, "1.2.0" and "1.2.0-rc.1" give none
  // and "1.2.1" a release.
  if (*Version::parse(release->version) > *current) offered = std::move(*release);
  std::lock_guard lock(mutex_);
  // Stored even when none is offered, so a check that finds nothing withdraws an earlier find; of
  // overlapping checks the last to finish stands.
  found_ = offered;
  return offered;
}

std::expected<void, std::string> Updater::download_and_install(const UpdateEventSink& events) {
  std::optional<UpdateRelease> release;
  {
    std::lock_guard lock(mutex_);
    // A copy, so a check running meanwhile cannot change the release while it is downloaded and
    // verified.
    release = found_;
  }
  if (!release) return failure(UPDATE_TEXT_NOTHING_FOUND, "no update has been found to install");
  // The key and the signature text are read before the download, so a bad one costs no transfer.
  auto key = minisign::read_public_key(settings_.public_key);
  if (!key) {
    return failure(UPDATE_TEXT_UNUSABLE_KEY,
                   fmt::format("the built-in update key is unusable: {}", key.error()));
  }
  auto signature = minisign::read_signature(release->signature);
  if (!signature) return failure(UPDATE_TEXT_NOT_SIGNED, signature.error());

  DownloadObserver observer{
      [&](std::optional<std::uint64_t> length) {
        events({{"event", "Started"},
                {"data", {{"contentLength", length ? nlohmann::json(*length) : nullptr}}}});
      },
      [&](std::size_t chunk) {
        events({{"event", "Progress"}, {"data", {{"chunkLength", chunk}}}});
      }};
  auto package = download(release->url, observer, MAX_PACKAGE_BYTES, settings_.package_deadline);
  if (!package) {
    return failure(UPDATE_TEXT_DOWNLOAD_FAILED,
                   fmt::format("cannot download the update: {}", package.error().text));
  }
  // Sent only after a complete download; a failed one ends without Finished.
  events({{"event", "Finished"}});

  // Verified before the install lock is taken, so a slow or failing check never holds up other
  // installs.
  if (auto verified = minisign::verify(*key, *signature, *package); !verified) {
    return failure(UPDATE_TEXT_NOT_SIGNED,
                   fmt::format("the update was not installed: {}", verified.error()));
  }
  std::lock_guard install(install_mutex_);
  remove_partial_files(settings_.executable);
  // 0755 keeps the replaced program executable.
  if (auto written = write_file_atomically(settings_.executable, *package, 0755); !written) {
    return failure(
        UPDATE_TEXT_NOT_WRITTEN,
        fmt::format("cannot replace {}: {}", settings_.executable.string(), written.error()));
  }
  return {};
}

}  // namespace kd
