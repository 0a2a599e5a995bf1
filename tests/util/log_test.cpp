/*
 * Tests the logger, which `log::init` points at a directory and which then writes warn and error
 * records both to stdout and to Kickdesk.log there. Info and debug records go nowhere. The
 * logger's state is global, so each test calls `init` first: the fixture does this for a fresh
 * temporary directory, and the other tests call it for their own. Records are checked byte for
 * byte against a fixed frame. The tests also check that a file is started over once the next
 * record would pass `LOG_MAX_FILE_SIZE`, and that a full file is replaced when `init` runs.
 */
#include "util/log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>

#include "support/files.h"
#include "support/fixtures.h"
#include "support/scoped_env.h"

namespace kd {
namespace {

// Writes a warn record without echoing it into the test's output.
void quiet_warn(std::string_view message) {
  // Captured output is read and dropped so that size tests writing many records stay quiet.
  testing::internal::CaptureStdout();
  log::warn(log::APP, message);
  testing::internal::GetCapturedStdout();
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { log::init(dir_.path()); }
  std::filesystem::path file() const { return dir_.path() / "Kickdesk.log"; }
  test::TempDir dir_;
};

TEST_F(LogFileTest, WarnAndErrorReachStdoutAndTheFileInTheRecordFormat) {
  std::string out;
  {
    // Records carry UTC whatever the local zone is.
    test::ScopedEnv zone("TZ", "Asia/Shanghai");
    // `tzset` makes the C library read TZ again after it changes, and again below once the scope
    // has restored it, so that later tests see the earlier zone.
    tzset();
    testing::internal::CaptureStdout();
    log::warn(log::APP, "注册全局热键失败（可能已被占用）: taken");
    log::error(log::SCHEMA, "坏了");
    out = testing::internal::GetCapturedStdout();
  }
  tzset();

  std::string written = test::read_text_file(file());
  // Stdout and the file receive exactly the same bytes.
  EXPECT_EQ(out, written);
  // Each record is [date][time][target][LEVEL] message followed by a newline, and APP and SCHEMA
  // appear as the targets shown. Groups 1 and 2 capture the first record's stamp.
  std::regex format(
      R"(\[(\d{4}-\d{2}-\d{2})\]\[(\d{2}:\d{2}:\d{2})\]\[kick_desk_lib\]\[WARN\] 注册全局热键失败（可能已被占用）: taken
\[\d{4}-\d{2}-\d{2}\]\[\d{2}:\d{2}:\d{2}\]\[kick_desk_lib::database::schema\]\[ERROR\] 坏了
)");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(written, match, format)) << written;

  std::tm stamp{};
  ASSERT_TRUE(
      strptime((match[1].str() + " " + match[2].str()).c_str(), "%Y-%m-%d %H:%M:%S", &stamp));
  // `timegm` reads the stamp as UTC. Had the logger used Shanghai local time, the gap would be
  // eight hours, far past the five seconds allowed.
  auto logged = std::chrono::system_clock::from_time_t(timegm(&stamp));
  EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - logged), std::chrono::seconds(5));
}

TEST_F(LogFileTest, InfoAndDebugAreDropped) {
  testing::internal::CaptureStdout();
  log::info(log::APP, "数据库初始化完成: app.db");
  log::debug(log::APP, "detail");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(test::read_text_file(file()), "");
}

// A warn record of exactly `size` bytes.
std::string record_message(std::size_t size, char fill) {
  // The frame is the byte count of a warn record around an empty message. Its fields have fixed
  // widths, so it fits every record. `size` must be at least this long, or the unsigned
  // subtraction wraps around.
  static const std::size_t frame =
      std::string("[2026-06-11][19:00:00][kick_desk_lib][WARN] \n").size();
  return std::string(size - frame, fill);
}

TEST_F(LogFileTest, StartsANewFileWhenARecordWouldPassTheLimit) {
  // Forty 1000-byte records fill the file to exactly the limit. The forty-first would pass it, so
  // the file restarts holding only that record.
  for (int i = 0; i < 40; ++i) quiet_warn(record_message(1000, 'a'));
  EXPECT_EQ(std::filesystem::file_size(file()), log::LOG_MAX_FILE_SIZE);

  quiet_warn(record_message(1000, 'b'));
  std::string after = test::read_text_file(file());
  EXPECT_EQ(after.size(), 1000u);
  EXPECT_NE(after.find(record_message(1000, 'b')), std::string::npos);
  // Nothing older is kept beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

// Even a record over the limit is written whole into a fresh file, replacing "first". Since that
// file is already past the limit, "next" starts yet another file.
TEST_F(LogFileTest, ARecordLargerThanTheLimitStandsAlone) {
  quiet_warn("first");
  quiet_warn(record_message(50000, 'z'));
  EXPECT_EQ(std::filesystem::file_size(file()), 50000u);
  quiet_warn("next");
  std::string after = test::read_text_file(file());
  EXPECT_NE(after.find("] next\n"), std::string::npos);
  EXPECT_EQ(after.find('z'), std::string::npos);
}

TEST(LogFileAtStart, AFullFileIsReplacedAndASmallerOneKept) {
  struct Case {
    std::size_t size;
    bool kept;
  };
  for (const Case& c : {Case{log::LOG_MAX_FILE_SIZE, false},
                        Case{log::LOG_MAX_FILE_SIZE + 5, false}, Case{30000, true}}) {
    SCOPED_TRACE(c.size);
    test::TempDir dir;
    auto path = dir.path() / "Kickdesk.log";
    // The temporary stream is flushed and closed at the end of this statement, before `init` reads
    // the file.
    std::ofstream(path, std::ios::binary) << std::string(c.size, 'o');
    log::init(dir.path());
    // At start, a file at or above the limit is emptied, while a smaller one is kept as it is.
    EXPECT_EQ(std::filesystem::file_size(path), c.kept ? c.size : 0);
  }
}

TEST(LogInit, CreatesTheLogDirectory) {
  test::TempDir dir;
  auto logs = dir.path() / "com.kickdesk.app" / "logs";
  // Neither nested directory exists yet, so `init` must create both.
  log::init(logs);
  quiet_warn("hello");
  EXPECT_NE(test::read_text_file(logs / "Kickdesk.log").find("][WARN] hello\n"), std::string::npos);
}

}  // namespace
}  // namespace kd
