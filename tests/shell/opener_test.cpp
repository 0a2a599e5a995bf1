/*
 * Checks which addresses opener_allows lets through: http and https with a host, in any letter
 * case, and mailto and tel with text after the colon. Other schemes, a scheme without the double
 * slash, an empty host, a leading space, a newline or an inner space are refused.
 */
#include "shell/opener.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(Opener, OpensOnlyMailTelephoneAndWebAddresses) {
  struct Case {
    std::string_view url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://www.football-data.org/client/register", true},
      {"http://example.com/", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"mailto:someone@example.com?subject=%E8%B8%A2", true},
      {"tel:+8610123456", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"kickdesk://app/index.html", false},
      {"ftp://example.com/", false},
      {"smb://server/share", false},
      {"https:example.com", false},
      {"https://", false},
      {"mailto:", false},
      {"/relative/path", false},
      {"", false},
      {" https://example.com/", false},
      {"https://example.com/\n--flag", false},
      {"https://example.com/a b", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(opener_allows(c.url), c.allowed) << c.url;
  }
}

}  // namespace
}  // namespace kd
