"""The standings, bracket and teams pages after the final, for a user who accepted the agreement
before: every group table with its qualifying bars, the jump to a late group, the columns of every
group table in the same places at both window sizes and every team name whole at every width from
900 to 1920 px with the sidebar open and folded, the six knockout columns with the final
in gold and the winners in green and within reach of a sideways scroll bar in view, spoiler-free
mode over the bracket, and the teams page with its search, a followed team on the overview, a
team's drawer and a card's analysis. The window shots are kept for the documentation."""

import unittest

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.page import busy, click_text, count, pathname, text_of, texts, type_into
from harness.servers import fixture_json, schedule_server
from harness.standings import card_top, late_group, names_not_whole, press_jump

MAIN_TITLE = "踢讯 Kickdesk"
GREEN = "rgb(0, 193, 106)"
GOLD = "rgb(245, 197, 24)"
SPOILER_ON = "开启防剧透（隐藏比分）"
SPOILER_OFF = "防剧透已开启（比分已隐藏）"
FOLD = "折叠侧栏"
# The content area's left edge beside the open and the folded sidebar (its width and its line).
CONTENT_LEFT = {"open": 240 + 1, "folded": 64 + 1}
# The narrowest window in which the group tables stand two abreast, beside the open and the folded
# sidebar: where each table still holds the longest team name whole.
TWO_ABREAST_FROM = {"open": 1275, "folded": 1099}
# The window widths the standings are checked at: from the smallest window to a full HD screen,
# and each side of where the group tables come to stand two abreast.
TABLE_WIDTHS = sorted({*range(900, 1921, 50), 1920, 1099, 1100, 1101,
                       *(width + step for width in TWO_ABREAST_FROM.values() for step in (-1, 0))})
TABLE_SHOTS = {1100: "standings-1100", 1200: "standings-1200"}

# Each group card's id and the place mark, place text and colour of each row.
GROUP_TABLES = """
return [...document.querySelectorAll(".group-card")].map((card) => ({
  id: card.id,
  rows: [...card.querySelectorAll("tbody tr")].map((row) => ({
    mark: row.className,
    place: row.cells[0].textContent,
    placeColor: getComputedStyle(row.cells[0]).color,
    bar: getComputedStyle(row.cells[0], "::before").backgroundColor,
    name: row.cells[1].textContent,
  })),
}));
"""

# Each group table's columns: the left edge and the width of each heading cell, from the table's
# left edge.
COLUMNS = """
return [...document.querySelectorAll(".group-card .group-table")].map((table) => {
  const left = table.getBoundingClientRect().left;
  return [...table.tHead.rows[0].cells].map((cell) => {
    const box = cell.getBoundingClientRect();
    return [Math.round((box.left - left) * 10) / 10, Math.round(box.width * 10) / 10];
  });
});
"""

# The team names that reach out of their cell.
NAMES_OVERFLOWING = """
return [...document.querySelectorAll(".group-card .group-table tbody tr")]
  .map((row) => row.cells[1])
  .filter((cell) => cell.querySelector(".group-table-team").getBoundingClientRect().right > cell.getBoundingClientRect().right)
  .map((cell) => cell.textContent);
"""

# How many group tables stand side by side.
TABLES_ABREAST = """
return new Set([...document.querySelectorAll(".group-card")].map((card) => card.getBoundingClientRect().left)).size;
"""

# Each bracket column's label and, for each box, its names, score texts and score colours.
BRACKET = """
return [...document.querySelectorAll(".bracket-column")].map((column) => ({
  label: column.querySelector(".bracket-stage").textContent,
  labelColor: getComputedStyle(column.querySelector(".bracket-stage")).color,
  boxes: [...column.querySelectorAll(".bracket-card")].map((box) => ({
    final: box.classList.contains("bracket-card-final"),
    border: getComputedStyle(box).borderTopColor,
    venue: box.querySelector(".bracket-venue")?.textContent ?? null,
    sides: [...box.querySelectorAll(".bracket-team-row")].map((row) => [
      row.querySelector(".bracket-team-name").textContent,
      row.querySelector(".bracket-team-score").textContent,
      getComputedStyle(row.querySelector(".bracket-team-score")).color === "%s",
    ]),
  })),
}));
""" % GREEN


# How the final's box is reached: the element that scrolls the bracket sideways, its box and the
# visible content area's ([left, top, right, bottom]), how far it overflows sideways, and the
# final's box once that element has scrolled to its right end and the final into view.
FINAL_REACH = """
const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom].map(Math.round); };
const content = document.querySelector(".app-content");
const final = document.querySelector(".bracket-card-final");
let scroller = final.parentElement;
while (scroller !== content && !["auto", "scroll"].includes(getComputedStyle(scroller).overflowX)) scroller = scroller.parentElement;
const reach = { scroller: scroller.className, box: box(scroller), content: box(content),
                overflow: scroller.scrollWidth - scroller.clientWidth,
                contentOverflow: [content.scrollWidth - content.clientWidth, content.scrollHeight - content.clientHeight] };
scroller.scrollLeft = scroller.scrollWidth;
final.scrollIntoView({ block: "center", inline: "nearest" });
return { ...reach, final: box(final), shown: box(scroller) };
"""


# Every flag of the page is shown.
FLAGS_LOADED = """
const flags = [...document.querySelectorAll("img.flag")];
return flags.length > 0 && flags.every((flag) => flag.complete && flag.naturalWidth > 0);
"""


class TournamentTables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("final"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))
        matches = fixture_json("openfootball/worldcup-2026-final.json")["matches"]
        wait_until(lambda: len(cls.app.invoke("get_schedule")) == len(matches), timeout=20,
                   what="the schedule to load")
        cls.names = {team["code"]: team["nameZh"] for team in cls.app.invoke("get_teams")}

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def name(self, code):
        return self.names.get(code, code)

    def open(self, path, ready_selector):
        """Opens the page and waits for it to show what it is ready with and to hold all of its cards."""
        self.app.session.navigate(f"kickdesk://app{path}")
        wait_until(lambda: count(self.app, ready_selector) > 0 and not busy(self.app), timeout=20,
                   what=f"the page {path}")

    def test_01_every_group_table_in_order_with_bars_on_the_first_two_rows(self):
        standings = self.app.invoke("get_standings")
        self.assertEqual(len(standings), 12)
        self.open("/standings", ".group-card")
        wait_until(lambda: count(self.app, ".group-card") == len(standings), what="every group table")
        tables = self.app.session.execute(GROUP_TABLES)
        self.assertEqual([table["id"] for table in tables], [f"group-{group['group']}" for group in standings])
        for table, group in zip(tables, standings):
            self.assertEqual([row["name"] for row in table["rows"]], [self.name(row["teamCode"]) for row in group["rows"]])
            self.assertEqual([row["place"] for row in table["rows"]], [str(place) for place in range(1, len(group["rows"]) + 1)])
            self.assertEqual([row["mark"] for row in table["rows"]], ["qual-1", "qual-2"] + [""] * (len(group["rows"]) - 2))
            self.assertEqual([row["bar"] for row in table["rows"][:2]], [GREEN, GOLD])
            self.assertEqual([row["placeColor"] for row in table["rows"][:2]], [GREEN, GOLD])
        self.assertEqual(texts(self.app, ".standings-jump"), [group["group"] for group in standings])
        self.assertIn("小组前二出线", text_of(self.app, ".standings-legend"))
        self.assertIn("最佳第三", text_of(self.app, ".standings-legend"))
        self.scenario.window_shot("standings", MAIN_TITLE)

    def test_02_a_late_group_jumps_to_the_top(self):
        late = late_group(self.app)
        self.assertIsNotNone(late, "no group table lies below the first screen")
        self.assertGreater(card_top(self.app, late), 200)
        press_jump(self.app, late)
        wait_until(lambda: abs(card_top(self.app, late)) < 2, what=f"{late} at the top")

    def test_03_bracket_columns_final_in_gold_winners_in_green(self):
        rounds = self.app.invoke("get_bracket")
        self.open("/bracket", ".bracket-card")
        wait_until(lambda: count(self.app, ".bracket-column") == len(rounds), what="the bracket columns")
        shown = self.app.session.execute(BRACKET)
        self.assertEqual([column["label"] for column in shown], ["32 强", "16 强", "1/4 决赛", "半决赛", "季军赛", "决赛"])
        for column, stage in zip(shown, rounds):
            self.assertEqual(len(column["boxes"]), len(stage["matches"]))
            final = stage["stage"] == "final"
            self.assertEqual(column["labelColor"] == GOLD, final)
            for box, match in zip(column["boxes"], stage["matches"]):
                decided = None not in (match["homeScore"], match["awayScore"]) and match["homeScore"] != match["awayScore"]
                self.assertEqual(box["sides"], [
                    [self.name(match["home"]), str(match["homeScore"]), decided and match["homeScore"] > match["awayScore"]],
                    [self.name(match["away"]), str(match["awayScore"]), decided and match["awayScore"] > match["homeScore"]],
                ])
                self.assertEqual(box["final"], final)
                self.assertEqual(box["border"] == GOLD, final)
                self.assertEqual(box["venue"], match["venue"] if final else None)
        self.assertTrue(any(side[2] for column in shown for box in column["boxes"] for side in box["sides"]))

    def test_04_the_final_is_in_reach_in_the_largest_window(self):
        self.assertEqual(self.app.session.execute("return [innerWidth, innerHeight]"), [1330, 830])
        reach = self.app.session.execute(FINAL_REACH)
        # the columns are wider than the content area and scroll sideways under a bar in view
        self.assertGreater(reach["overflow"], 0, reach)
        self.assertLessEqual(reach["box"][3], reach["content"][3], f"the sideways scroll bar is out of view: {reach}")
        self.assertLessEqual(reach["box"][2], reach["content"][2], reach)
        # scrolled there, the final's box is whole in view, at the right end half way down
        left, top, right, bottom = reach["final"]
        self.assertGreaterEqual(left, reach["shown"][0], reach)
        self.assertLessEqual(right, reach["shown"][2], reach)
        self.assertGreaterEqual(top, max(reach["shown"][1], reach["content"][1]), reach)
        self.assertLessEqual(bottom, min(reach["shown"][3], reach["content"][3]), reach)
        self.scenario.window_shot("bracket", MAIN_TITLE)

        # The bracket alone scrolls: the content area never does, with the sidebar folded or not.
        self.assertEqual(reach["contentOverflow"], [0, 0], reach)
        self.app.session.execute("document.querySelector('[aria-label=\"折叠侧栏\"]').click()")
        try:
            wait_until(lambda: count(self.app, ".sidebar-collapsed") == 1, what="the folded sidebar")
            # the sidebar's width eases over 0.2 s
            wait_until(lambda: self.app.session.execute(FINAL_REACH)["box"][0] == 64 + 1 + 24, what="the folded width")
            folded = self.app.session.execute(FINAL_REACH)
            self.assertEqual(folded["contentOverflow"], [0, 0], folded)
            self.assertLessEqual(folded["box"][2], folded["content"][2], folded)
            self.assertLessEqual(folded["box"][3], folded["content"][3], folded)
        finally:
            self.app.session.execute("document.querySelector('[aria-label=\"折叠侧栏\"]').click()")

    def test_05_spoiler_free_bracket_hides_the_final(self):
        self.app.session.execute(f"document.querySelector('[aria-label=\"{SPOILER_ON}\"]').click()")
        try:
            wait_until(lambda: texts(self.app, ".bracket-card-final .bracket-team-score") == ["·", "·"],
                       what="the final's scores to hide")
            sides = [side for column in self.app.session.execute(BRACKET) for box in column["boxes"] for side in box["sides"]]
            self.assertEqual({side[1] for side in sides}, {"·"})
            self.assertFalse(any(side[2] for side in sides))
        finally:
            self.app.session.execute(f"document.querySelector('[aria-label=\"{SPOILER_OFF}\"]').click()")

    def test_06_teams_page_counts_and_searches(self):
        teams = self.app.invoke("get_teams")
        self.open("/teams", ".team-card")
        self.assertEqual(text_of(self.app, ".teams-count"), f"{len(teams)} 支参赛球队")
        self.assertEqual(texts(self.app, ".team-card-name"), [team["nameZh"] for team in teams])
        self.scenario.window_shot("teams", MAIN_TITLE)

        found = [team["nameZh"] for team in teams if "fr" in team["nameEn"].lower() or "FR" in team["code"]]
        self.assertIn("法国", found)
        type_into(self.app, "搜索球队…", "fr")
        wait_until(lambda: texts(self.app, ".team-card-name") == found, what=f"the teams {found}")
        self.assertEqual(text_of(self.app, ".teams-count"), f"{len(teams)} 支参赛球队")
        type_into(self.app, "搜索球队…", "法")
        wait_until(lambda: texts(self.app, ".team-card-name") == [t["nameZh"] for t in teams if "法" in t["nameZh"]],
                   what="the teams named with 法")
        type_into(self.app, "搜索球队…", "")
        wait_until(lambda: len(texts(self.app, ".team-card-name")) == len(teams), what="every team again")

    def test_07_a_star_follows_the_team_on_the_overview(self):
        self.app.session.execute(
            "[...document.querySelectorAll('.team-card')].find((c) => c.textContent.includes('法国'))"
            ".querySelector('.team-card-star').click()")
        wait_until(lambda: "FRA" in self.app.invoke("get_favorites"), what="France to be followed")
        self.assertEqual(count(self.app, ".team-card-followed"), 1)
        self.assertEqual(count(self.app, ".team-drawer .ant-drawer-section"), 0)
        self.open("/overview", ".overview-page")
        wait_until(lambda: texts(self.app, ".favorite-name") == ["法国"], what="France on the overview")

    def test_08_the_drawer_lists_the_team_and_a_card_opens_the_analysis(self):
        matches = self.app.invoke("get_schedule", {"filter": {"team": "FRA"}})
        self.assertTrue(matches)
        self.open("/teams", ".team-card")
        self.assertTrue(click_text(self.app, "法国"))
        wait_until(lambda: count(self.app, ".team-drawer .match-card") == len(matches), what="France's matches")
        self.assertIn("法国", text_of(self.app, ".team-drawer-title"))
        cards = texts(self.app, ".team-drawer .match-card")
        self.assertTrue(all("法国" in card for card in cards), cards)
        self.app.session.execute("document.querySelector('.team-drawer .match-card').click()")
        wait_until(lambda: pathname(self.app) == "/analysis", what="the analysis page")
        self.assertEqual(self.app.session.execute("return window.history.state?.usr?.matchId"), matches[0]["id"])

    def test_09_a_page_shown_again_takes_its_flags_from_memory(self):
        self.open("/bracket", ".bracket-card")
        wait_until(lambda: self.app.session.execute(FLAGS_LOADED), what="the bracket's flags")
        self.show_from_sidebar("积分榜", ".group-card")
        fetched = len(self.scenario.flag_requests())
        for label, ready in (("淘汰赛", ".bracket-card"), ("积分榜", ".group-card")):
            self.show_from_sidebar(label, ready)
        self.assertEqual(self.scenario.flag_requests()[fetched:], [])

    def test_10_every_group_table_has_its_columns_in_one_place(self):
        heads = ["#", "球队", "赛", "胜", "平", "负", "净", "分"]
        try:
            for size, shot in (((1330, 830), None), ((900, 600), "standings-small")):
                with self.subTest(size=size):
                    self.resize(*size)
                    self.open("/standings", ".group-card")
                    wait_until(lambda: count(self.app, ".group-card") == 12, what="every group table")
                    self.assertEqual(texts(self.app, ".group-card:first-child .group-table th"), heads)
                    tables = self.app.session.execute(COLUMNS)
                    spread = {head: sorted({tuple(table[i]) for table in tables}) for i, head in enumerate(heads)}
                    self.assertEqual([table for table in tables if table != tables[0]], [],
                                     f"columns (left, width) at {size}: {spread}")
                    # a name too long for its column is cut, never pushing the numbers aside
                    self.assertEqual(self.app.session.execute(NAMES_OVERFLOWING), [])
                    if shot:
                        self.scenario.window_shot(shot, MAIN_TITLE)
        finally:
            self.resize(1330, 830)

    def test_11_every_team_name_is_whole_at_every_width_with_the_sidebar_open_and_folded(self):
        self.open("/standings", ".group-card")
        wait_until(lambda: count(self.app, ".group-card") == 12, what="every group table")
        try:
            for sidebar in ("open", "folded"):
                self.show_sidebar(sidebar)
                for width in TABLE_WIDTHS:
                    with self.subTest(sidebar=sidebar, width=width):
                        self.resize(width, 830)
                        cut = names_not_whole(self.app)
                        self.assertEqual(cut, [], f"{len(cut)} names not whole at {width} px, sidebar {sidebar}")
                        tables = self.app.session.execute(COLUMNS)
                        self.assertEqual([table for table in tables if table != tables[0]], [],
                                         f"columns (left, width) at {width} px, sidebar {sidebar}: {tables[0]}")
                        self.assertEqual(self.app.session.execute(TABLES_ABREAST),
                                         2 if width >= TWO_ABREAST_FROM[sidebar] else 1)
                        if sidebar == "open" and width in TABLE_SHOTS:
                            self.scenario.window_shot(TABLE_SHOTS[width], MAIN_TITLE)
        finally:
            self.show_sidebar("open")
            self.resize(1330, 830)

    def show_sidebar(self, state):
        content_left = "return document.querySelector('.app-content').getBoundingClientRect().left"
        if (count(self.app, ".sidebar-collapsed") == 1) != (state == "folded"):
            self.app.session.execute(f"document.querySelector('[aria-label=\"{FOLD}\"]').click()")
        # the sidebar's width eases over 0.2 s
        wait_until(lambda: self.app.session.execute(content_left) == CONTENT_LEFT[state], what=f"the sidebar {state}")

    def resize(self, width, height):
        x11.window(MAIN_TITLE).resize(width, height)
        wait_until(lambda: self.app.session.execute("return [innerWidth, innerHeight]") == [width, height],
                   what=f"the page at {width} x {height}")

    def show_from_sidebar(self, label, ready_selector):
        self.assertTrue(click_text(self.app, label, ".sidebar *"))
        wait_until(lambda: count(self.app, ready_selector) > 0 and self.app.session.execute(FLAGS_LOADED),
                   what=f"{label} with its flags")
