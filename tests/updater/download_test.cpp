/*
 * Exercises the updater's download function against a loopback server. Progress collects the
 * observer's two callbacks: one receives the announced length at start, and the other adds up each
 * chunk's size. The cases check that a redirect is followed and only the final body is reported,
 * that an empty body still announces length 0, that a byte cap stops the transfer with an error
 * naming the cap, and that connection and protocol failures pass on the HTTP client's own wording.
 */
#include "updater/download.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/loopback_server.h"

namespace kd {
namespace {

// What a download reported to its observer.
struct Progress {
  std::vector<std::optional<std::uint64_t>> starts;
  std::size_t received = 0;

  // Both lambdas capture this, so a Progress must outlive any download it observes.
  DownloadObserver observer() {
    return {[this](std::optional<std::uint64_t> length) { starts.push_back(length); },
            [this](std::size_t chunk) { received += chunk; }};
  }
};

TEST(Download, FollowsARedirectAndReportsOnlyThePackage) {
  test::LoopbackServer server;
  const std::string package(70000, 'p');
  server.answer("/moved",
                {.status = 302, .body = "see elsewhere", .headers = {{"Location", "/pkg"}}});
  server.answer("/pkg", {.content_type = "application/octet-stream", .body = package});
  Progress progress;

  auto body = download(server.url("/moved"), progress.observer(), 1 << 20);

  ASSERT_TRUE(body) << body.error().text;
  EXPECT_EQ(*body, package);
  // The 302's body never starts a report, so starts holds exactly one entry, the 70000 bytes of
  // /pkg.
  EXPECT_EQ(progress.starts, (std::vector<std::optional<std::uint64_t>>{package.size()}));
  EXPECT_EQ(progress.received, package.size());
}

TEST(Download, AnEmptyPackageStartsOnceItHasEnded) {
  test::LoopbackServer server;
  server.answer("/empty", {.body = ""});
  Progress progress;

  auto body = download(server.url("/empty"), progress.observer(), 1 << 20);

  ASSERT_TRUE(body) << body.error().text;
  EXPECT_EQ(*body, "");
  // A start with length 0 is still reported once, even though no chunk ever arrives.
  EXPECT_EQ(progress.starts, (std::vector<std::optional<std::uint64_t>>{0}));
}

TEST(Download, APackagePastTheCapEndsThereWithItsSize) {
  test::LoopbackServer server;
  server.answer("/big", {.body = std::string(300000, 'b')});
  Progress progress;

  auto body = download(server.url("/big"), progress.observer(), 100000);

  ASSERT_FALSE(body);
  EXPECT_EQ(body.error().text, "the download is larger than 100000 bytes");
  // Only an upper bound is checked: the transfer may stop before reaching the cap, but never pass
  // it.
  EXPECT_LE(progress.received, 100000u);
}

TEST(Download, NoAnswerGivesTheClientsOwnWords) {
  // An empty observer {} is passed, so a download must work with no callbacks at all.
  auto body = download(test::refused_url("/pkg"), {}, 1 << 20);
  ASSERT_FALSE(body);
  EXPECT_TRUE(body.error().text.starts_with("Failed to connect to 127.0.0.1 port "))
      << body.error().text;

  auto file = download("file:///etc/hostname", {}, 1 << 20);
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error().text, "Protocol \"file\" not supported or disabled in libcurl");
}

}  // namespace
}  // namespace kd
