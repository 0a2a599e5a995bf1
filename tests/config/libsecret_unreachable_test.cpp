// The keyring behind a session bus that is missing or never answers. Runs without a keyring
// daemon; the bus address is set before anything in this program connects to a bus.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>

#include "config/libsecret_store.h"
#include "config/secrets.h"
#include "support/fixtures.h"
#include "support/scoped_env.h"

namespace kd {
namespace {

using namespace std::chrono_literals;

// A socket that takes connections into its backlog and never says a word.
class SilentSocket {
 public:
  // Binds and listens but never accepts, so a client's connect succeeds into the backlog of 8 and
  // then gets no reply.
  explicit SilentSocket(const std::filesystem::path& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most sizeof(sun_path) - 1 bytes go into the zeroed address, so the path stays
    // NUL-terminated.
    path.native().copy(address.sun_path, sizeof(address.sun_path) - 1);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(listen(fd_, 8), 0);
  }
  ~SilentSocket() { close(fd_); }

 private:
  int fd_;
};

// Runs a read, a write and a delete of one account, and all three together must finish within the
// given time. A failed read counts as not set, and each failure carries its command's prefix.
void expect_not_set_and_refused(LibsecretStore& store, std::chrono::milliseconds within) {
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(store.read("football_data_token"));
  auto written = store_secret(store, "football_data_token", "tok-unreachable");
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().code(), "INTERNAL");
  EXPECT_TRUE(written.error().message().starts_with("凭据存储写入失败: "))
      << written.error().message();
  // The error text must not echo the value being written.
  EXPECT_EQ(written.error().message().find("tok-unreachable"), std::string::npos);
  auto removed = delete_secret(store, "football_data_token");
  ASSERT_FALSE(removed);
  EXPECT_TRUE(removed.error().message().starts_with("凭据存储删除失败: "));
  EXPECT_LT(std::chrono::steady_clock::now() - started, within);
}

TEST(UnreachableKeyring, NeverHoldsUpTheCaller) {
  test::TempDir dir;
  {
    SCOPED_TRACE("no bus at the address");
    test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS",
                        "unix:path=" + (dir.path() / "absent").string());
    LibsecretStore store(300ms);
    expect_not_set_and_refused(store, 2s);
  }
  {
    SCOPED_TRACE("a bus that never answers");
    SilentSocket silent(dir.path() / "silent");
    test::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS",
                        "unix:path=" + (dir.path() / "silent").string());
    LibsecretStore store(300ms);
    testing::internal::CaptureStdout();
    // The silent bus gets 6 s rather than 2 s, since each of the calls can run into the 300 ms
    // timeout.
    expect_not_set_and_refused(store, 6s);
    auto written = store.write("football_data_token", "x");
    const std::string logged = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(written);
    // The store's own error names the timeout in ms, without the prefix that store_secret adds.
    EXPECT_EQ(written.error(), "the Secret Service did not answer within 300 ms");
    const std::string silence = "在 300 ms 内没有应答";
    const auto first = logged.find(silence);
    EXPECT_NE(first, std::string::npos) << logged;
    // Several timed-out calls log the silence to stdout only once.
    EXPECT_EQ(logged.find(silence, first + 1), std::string::npos) << "logged once: " << logged;
  }
}

}  // namespace
}  // namespace kd
