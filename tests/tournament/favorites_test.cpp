/*
 * Checks that favourite team codes are stored trimmed of ASCII, full-width and no-break spaces,
 * upper-cased, kept once, listed by created_at, and removed regardless of case. Blank input is
 * refused and nothing is written.
 */
#include "services/tournament/favorites.h"

#include <gtest/gtest.h>

#include "support/test_store.h"

namespace kd {
namespace {

TEST(Favorites, AddsTrimmedUpperCaseCodesOnceAndRemovesThemIgnoringCase) {
  test::TestStore store;
  ASSERT_TRUE(add_favorite(store.state(), " arg ").has_value());
  ASSERT_TRUE(add_favorite(store.state(), "\u3000bra").has_value());
  // ARG was already added as " arg ", so this adds no second row.
  ASSERT_TRUE(add_favorite(store.state(), "ARG").has_value());
  // Back-dating BRA puts it ahead of ARG, which was added first, so the listing order comes from
  // created_at.
  store.execute("UPDATE favorites SET created_at = '2026-01-01 00:00:00' WHERE team_code = 'BRA'");
  EXPECT_EQ(get_favorites(store.state()).value(), (std::vector<std::string>{"BRA", "ARG"}));

  EXPECT_EQ(remove_favorite(store.state(), "arg"), true);
  EXPECT_EQ(remove_favorite(store.state(), "arg"), false);
  // A blank code removes nothing and answers false, not an error.
  EXPECT_EQ(remove_favorite(store.state(), "  "), false);
  EXPECT_EQ(get_favorites(store.state()).value(), (std::vector<std::string>{"BRA"}));
}

TEST(Favorites, RefusesABlankCodeWithoutWriting) {
  test::TestStore store;
  auto added = add_favorite(store.state(), " \t\u00A0");
  ASSERT_FALSE(added.has_value());
  EXPECT_EQ(added.error().message(), "参数无效: 球队码不能为空");
  EXPECT_TRUE(get_favorites(store.state()).value().empty());
}

}  // namespace
}  // namespace kd
