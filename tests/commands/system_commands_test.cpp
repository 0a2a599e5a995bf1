/*
 * Runs the greet and get_system_info commands through a CommandHarness and compares each reply's
 * dumped JSON text, so member order and escaping both count. The data directory must come from
 * XDG_DATA_HOME first, then HOME plus .local/share, and be "unknown" when neither variable is set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/command_harness.h"
#include "support/fixtures.h"
#include "support/scoped_env.h"

namespace kd {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

TEST(Greet, AnswersAnyNameButTheEmptyOne) {
  test::CommandHarness harness;
  EXPECT_EQ(harness.call("greet", {{"name", "踢讯"}}).value(), "Hello, 踢讯! 来自 C++ 后端的问候!");
  EXPECT_EQ(harness.call("greet", {{"name", " "}}).value(), "Hello,  ! 来自 C++ 后端的问候!");
  // Only the empty name is refused; a single space is answered like any other name.
  auto refused = harness.call("greet", {{"name", ""}});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().dump(), R"({"code":"INVALID_INPUT","message":"名称不能为空"})");
}

TEST(SystemInfo, NamesTheBuildTheVersionAndTheDataDirectory) {
  test::TempDir dir;
  struct Case {
    std::optional<std::string> xdg_data_home;
    std::optional<std::string> home;
    std::string data_dir;
  };
  // The third case has a byte that is not valid UTF-8 in the XDG path, and the reply must replace
  // it with U+FFFD rather than fail.
  const Case cases[] = {
      {dir.path().string(), std::nullopt, dir.path().string() + "/com.kickdesk.app"},
      {std::nullopt, "/home/fan", "/home/fan/.local/share/com.kickdesk.app"},
      {"/data/\xff", std::nullopt, "/data/\uFFFD/com.kickdesk.app"},
      {std::nullopt, std::nullopt, "unknown"},
  };
  test::CommandHarness harness;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data_dir);
    // A nullopt unsets the variable for this iteration, which is how the last case reaches
    // "unknown".
    test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
    test::ScopedEnv home("HOME", c.home);
    auto reply = harness.call("get_system_info", json::object());
    ASSERT_TRUE(reply.has_value());
    ordered_json expected = {
        {"os", "linux"}, {"arch", "x86_64"}, {"appVersion", "0.1.4"}, {"dataDir", c.data_dir}};
    EXPECT_EQ(reply.value().dump(), expected.dump());
  }
}

}  // namespace
}  // namespace kd
