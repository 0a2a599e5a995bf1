/*
 * Checks that flag_service() takes its address from KICKDESK_FLAG_SERVICE. An http or https value
 * is used with any trailing slash dropped, while an unset or empty variable, or any other scheme,
 * yields the default address.
 */
#include "platform/flag_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/scoped_env.h"

namespace kd {
namespace {

struct FlagServiceCase {
  std::optional<std::string> configured;
  std::string expected;
};

class FlagServiceTest : public testing::TestWithParam<FlagServiceCase> {};

TEST_P(FlagServiceTest, ReadsTheEnvironment) {
  // nullopt and the empty string are separate cases, so the variable being absent and being set to
  // nothing are both covered.
  test::ScopedEnv env("KICKDESK_FLAG_SERVICE", GetParam().configured);
  EXPECT_EQ(flag_service(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlagServiceTest,
    testing::Values(FlagServiceCase{std::nullopt, "https://flagcdn.com"},
                    FlagServiceCase{"", "https://flagcdn.com"},
                    FlagServiceCase{"http://127.0.0.1:4711/", "http://127.0.0.1:4711"},
                    FlagServiceCase{"https://mirror.example/flags", "https://mirror.example/flags"},
                    FlagServiceCase{"javascript:alert(1)", "https://flagcdn.com"},
                    FlagServiceCase{"file:///etc", "https://flagcdn.com"}));

}  // namespace
}  // namespace kd
