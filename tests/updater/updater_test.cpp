#include "updater/updater.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "minisign_keys.h"
#include "support/files.h"
#include "support/fixtures.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"

namespace kd {
namespace {

class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mode 0755 set here is what the install case expects the replaced executable to keep.
    std::ofstream(executable_, std::ios::binary) << "old build";
    ::chmod(executable_.c_str(), 0755);
  }

  // Serves a manifest for `version` whose package is `package` with `signature`.
  void publish(const std::string& version, const std::string& package,
               const std::string& signature) {
    // Each call answers both paths anew, so a loop can publish one version after another to the
    // same server.
    server_.answer("/kickdesk/kick_desk", {200, "application/octet-stream", package});
    nlohmann::json manifest = {{"version", version},
                               {"notes", "修复比分刷新"},
                               {"pub_date", "2026-06-20T08:00:00Z"},
                               {"platforms",
                                {{"linux-x86_64",
                                  {{"url", server_.url("/kickdesk/kick_desk")},
                                   {"signature", test::base64(signature)}}}}}};
    server_.answer("/kickdesk/update.json", {200, "application/json", manifest.dump()});
  }

  Updater updater() {
    return Updater({server_.url("/kickdesk/update.json"), test::base64(keys_.public_key()), "0.1.4",
                    executable_});
  }

  // The user reads `shown`; the log holds it with the technical reason.
  void expect_failure(const std::string& error, const std::string& shown,
                      const std::string& reason) {
    EXPECT_EQ(error, shown);
    // The log holds the shown text, then ": ", then the reason, in one entry.
    EXPECT_TRUE(log_.contains(shown + ": " + reason)) << log_.text();
  }

  test::LoopbackServer server_;
  test::MinisignKeys keys_;
  test::TempDir dir_;
  test::TempDir log_dir_;
  test::LogCapture log_{log_dir_.path()};
  std::filesystem::path executable_ = dir_.path() / "kick_desk";
  // 200000 filler bytes with a distinct tail, so any cut or corruption at the end changes the
  // compared contents.
  const std::string package_ = std::string(200000, 'k') + "new build";
};

TEST_F(UpdaterTest, CheckOffersOnlyANewerRelease) {
  struct Case {
    std::string version;
    bool offered;
  };
  // 0.1.5-beta.1 is offered because it sorts above 0.1.4; 0.1.4-rc.1 is a pre-release of the
  // running version, so it sorts below it and is not offered.
  for (const auto& c : {Case{"0.2.0", true}, Case{"0.1.5-beta.1", true}, Case{"0.1.4", false},
                        Case{"0.1.3", false}, Case{"0.1.4-rc.1", false}}) {
    SCOPED_TRACE(c.version);
    publish(c.version, package_, keys_.sign(package_));
    auto found = updater().check();
    ASSERT_TRUE(found) << found.error();
    // check yields an error, an empty optional when nothing is newer, or the release that is
    // offered.
    ASSERT_EQ(found->has_value(), c.offered);
    if (c.offered) {
      EXPECT_EQ((*found)->version, c.version);
      EXPECT_EQ((*found)->notes, "修复比分刷新");
      EXPECT_EQ((*found)->pub_date, "2026-06-20T08:00:00Z");
    }
  }
}

TEST_F(UpdaterTest, CheckReportsAnUnreachableOrBrokenManifest) {
  server_.answer("/kickdesk/update.json", {404, "text/plain", "missing"});
  auto missing = updater().check();
  ASSERT_FALSE(missing);
  expect_failure(missing.error(), "无法连接更新服务器，请检查网络后重试",
                 "cannot fetch the update manifest: the download answered with HTTP status 404");

  // Truncated JSON produces the same reason as text that is not an object at all.
  server_.answer("/kickdesk/update.json", {200, "application/json", "{\"version\":"});
  auto broken = updater().check();
  ASSERT_FALSE(broken);
  expect_failure(broken.error(), "更新服务器返回的版本信息无法识别",
                 "the update manifest is not a JSON object");
}

TEST_F(UpdaterTest, AManifestHostThatNeverFinishesEndsTheCheckAtItsDeadline) {
  publish("0.2.0", package_, keys_.sign(package_));
  // The delayed "{}" would fail as an unrecognised manifest if it were taken; the connection text
  // seen instead shows the 300 ms deadline ended the fetch first.
  server_.answer("/kickdesk/update.json", {.body = "{}", .delay = std::chrono::seconds(3)});
  UpdaterSettings settings{server_.url("/kickdesk/update.json"), test::base64(keys_.public_key()),
                           "0.1.4", executable_};
  settings.manifest_deadline = std::chrono::milliseconds(300);
  Updater subject(settings);
  auto found = subject.check();
  ASSERT_FALSE(found) << "the manifest arrived after the deadline and was still taken";
  EXPECT_EQ(found.error(), "无法连接更新服务器，请检查网络后重试");
  EXPECT_TRUE(
      log_.contains("无法连接更新服务器，请检查网络后重试: cannot fetch the update manifest: "))
      << log_.text();
}

TEST_F(UpdaterTest, InstallsAVerifiedPackageAndReportsItsProgress) {
  publish("0.2.0", package_, keys_.sign(package_));
  Updater subject = updater();
  // check must succeed first, because install refuses when no update has been found (see
  // InstallNeedsAFoundUpdate).
  ASSERT_TRUE(subject.check());

  std::vector<nlohmann::json> events;
  auto installed =
      subject.download_and_install([&](const nlohmann::json& e) { events.push_back(e); });
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(test::read_text_file(executable_), package_);
  struct stat info {};
  ASSERT_EQ(::stat(executable_.c_str(), &info), 0);
  // The replaced executable keeps the 0755 mode set in SetUp.
  EXPECT_EQ(info.st_mode & 0777, 0755u);

  // One Started event, at least one Progress event, then Finished; the Progress chunk lengths must
  // add up to the whole package.
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(),
            (nlohmann::json{{"event", "Started"}, {"data", {{"contentLength", package_.size()}}}}));
  EXPECT_EQ(events.back(), (nlohmann::json{{"event", "Finished"}}));
  std::size_t received = 0;
  for (std::size_t i = 1; i + 1 < events.size(); ++i) {
    ASSERT_EQ(events[i]["event"], "Progress");
    received += events[i]["data"]["chunkLength"].get<std::size_t>();
  }
  EXPECT_EQ(received, package_.size());
}

TEST_F(UpdaterTest, AnInstallFirstRemovesThePartialFilesOfEarlierInstallsAndNothingElse) {
  // Three cut-off partial files, two unrelated hidden files and the executable make six entries.
  for (int kill = 0; kill < 3; ++kill) test::leave_partial_file(executable_);
  std::ofstream(dir_.path() / ".kick_desk.notes") << "the user's notes";
  std::ofstream(dir_.path() / ".other_tool.Xk29aQ") << "another program's partial file";
  ASSERT_EQ(test::names_in(dir_.path()).size(), 6u);

  publish("0.2.0", package_, keys_.sign(package_));
  Updater subject = updater();
  ASSERT_TRUE(subject.check());
  auto installed = subject.download_and_install([](const nlohmann::json&) {});
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(test::read_text_file(executable_), package_);
  // Only the partial files of cut-off installs of this executable are removed; the lookalike names
  // stay.
  EXPECT_EQ(test::names_in(dir_.path()),
            (std::set<std::string>{".kick_desk.notes", ".other_tool.Xk29aQ", "kick_desk"}));
}

TEST_F(UpdaterTest, AnInstallLeavesThePartialFileOfAnInstallStillWritingAlone) {
  // Large enough that its write lasts while the other install checks its signature.
  const std::string package = std::string(16 << 20, 'k') + "new build";
  publish("0.2.0", package, keys_.sign(package));
  Updater subject = updater();
  ASSERT_TRUE(subject.check());
  std::expected<void, std::string> first;
  // The first install runs on its own thread.
  std::thread writing([&] { first = subject.download_and_install([](const nlohmann::json&) {}); });
  // The second install comes to its own once the first one's partial file is there.
  auto second = subject.download_and_install([&](const nlohmann::json& event) {
    if (event["event"] != "Finished") return;
    for (int i = 0; i < 2000 && test::names_in(dir_.path()).size() < 2; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  writing.join();
  EXPECT_TRUE(first) << first.error();
  EXPECT_TRUE(second) << second.error();
  EXPECT_EQ(test::read_text_file(executable_), package);
  // Afterwards only the executable remains; neither install leaves a partial file.
  EXPECT_EQ(test::names_in(dir_.path()), (std::set<std::string>{"kick_desk"}));
}

TEST_F(UpdaterTest, InstallsNothingThatTheBuiltInKeyDidNotSign) {
  test::MinisignKeys foreign;
  struct Case {
    std::string name;
    std::string package;
    std::string signature;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"tampered package", package_ + "!", keys_.sign(package_),
       "the update was not installed: the package does not match its signature"},
      {"foreign key", package_, foreign.sign(package_),
       "the update was not installed: the package was signed with another key"},
      {"garbled signature", package_, "not a signature",
       "the signature is not a minisign signature"},
  };
  // All three cases show the user the same text, while the logged reason says which check refused.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    publish("0.2.0", c.package, c.signature);
    Updater subject = updater();
    ASSERT_TRUE(subject.check());
    auto installed = subject.download_and_install([](const nlohmann::json&) {});
    ASSERT_FALSE(installed);
    expect_failure(installed.error(), "更新包未通过签名校验，已停止安装", c.reason);
    EXPECT_EQ(test::read_text_file(executable_), "old build");
    // After a refused package the executable is the only entry in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no partial file is left beside the executable";
  }
}

TEST_F(UpdaterTest, InstallNeedsAFoundUpdateAndAPackageThatArrives) {
  // A fresh Updater that never ran check must refuse to install.
  auto nothing_found = updater().download_and_install([](const nlohmann::json&) {});
  ASSERT_FALSE(nothing_found);
  expect_failure(nothing_found.error(), "尚未找到可安装的更新，请先检查更新",
                 "no update has been found to install");

  publish("0.2.0", package_, keys_.sign(package_));
  Updater subject = updater();
  ASSERT_TRUE(subject.check());
  // The manifest was already read by check, so only the package download meets the 500 answer.
  server_.answer("/kickdesk/kick_desk", {500, "text/plain", "server error page"});
  std::vector<nlohmann::json> events;
  auto failed = subject.download_and_install([&](const nlohmann::json& e) { events.push_back(e); });
  ASSERT_FALSE(failed);
  expect_failure(failed.error(), "下载更新失败，请检查网络后重试",
                 "cannot download the update: the download answered with HTTP status 500");
  // An error status sends no Started event, so no progress is shown for the error page.
  EXPECT_TRUE(events.empty()) << "an error page is no progress";
  EXPECT_EQ(test::read_text_file(executable_), "old build");
}

TEST_F(UpdaterTest, AnExecutableThatCannotBeReplacedIsReported) {
  publish("0.2.0", package_, keys_.sign(package_));
  std::ofstream(dir_.path() / "not-a-folder") << "a file";
  // The executable's parent is a regular file, so no replacement can be written there.
  Updater subject({server_.url("/kickdesk/update.json"), test::base64(keys_.public_key()), "0.1.4",
                   dir_.path() / "not-a-folder" / "kick_desk"});
  ASSERT_TRUE(subject.check());
  auto installed = subject.download_and_install([](const nlohmann::json&) {});
  ASSERT_FALSE(installed);
  expect_failure(installed.error(), "无法写入新版本，更新未安装",
                 "cannot replace " + (dir_.path() / "not-a-folder" / "kick_desk").string());
}

TEST_F(UpdaterTest, APackageStillArrivingAtItsDeadlineIsNotInstalled) {
  publish("0.2.0", package_, keys_.sign(package_));
  UpdaterSettings settings{server_.url("/kickdesk/update.json"), test::base64(keys_.public_key()),
                           "0.1.4", executable_};
  // The 1 s deadline is shorter than the 3 s delay, so the reason reports that 0 bytes had
  // arrived.
  settings.package_deadline = std::chrono::seconds(1);
  Updater subject(settings);
  ASSERT_TRUE(subject.check());
  // Slower than the deadline, though never slow enough to count as stalled.
  server_.answer("/kickdesk/kick_desk", {.content_type = "application/octet-stream",
                                         .body = package_,
                                         .delay = std::chrono::seconds(3)});
  auto failed = subject.download_and_install([](const nlohmann::json&) {});
  ASSERT_FALSE(failed) << "the package arrived after the deadline and was still installed";
  expect_failure(failed.error(), "下载更新失败，请检查网络后重试",
                 "cannot download the update: the download did not finish within 1 s (0 bytes "
                 "arrived)");
  EXPECT_EQ(test::read_text_file(executable_), "old build");
}

}  // namespace
}  // namespace kd
