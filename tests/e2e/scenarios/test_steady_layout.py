"""The main window's pages at the sizes the window allows, with a live match and finished ones:
one scroll area per page with the schedule's footer in view, and choosing a tab, filtering the
schedule or masking the scores changes texts, never where things stand. The 900 x 600 window shots
are kept for the documentation."""

import unittest

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.page import busy, choose_filter, count, type_into
from harness.servers import football_data_server, schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
SPOILER_ON = "开启防剧透（隐藏比分）"
SPOILER_OFF = "防剧透已开启（比分已隐藏）"

# The page's own scroll areas: the document and what scrolls inside the content column.
SCROLLING = """
const scrolls = (e) => ["auto", "scroll"].includes(getComputedStyle(e).overflowY) && e.scrollHeight > e.clientHeight + 1;
const inside = [...document.querySelectorAll(".app-main, .app-main *")].filter(scrolls).map((e) => e.className);
const root = document.scrollingElement;
return root.scrollHeight > root.clientHeight + 1 ? ["document", ...inside] : inside;
"""

# Left, top, width and height of each element matching the selector, in page pixels.
BOXES = """
return [...document.querySelectorAll(arguments[0])].map((e) => {
  const box = e.getBoundingClientRect();
  return [Math.round(box.left), Math.round(box.top), Math.round(box.width), Math.round(box.height)];
});
"""


class SteadyLayout(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        feed = cls.scenario.serve(football_data_server(live=[0]))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json"),
                                                          football_data=feed.base,
                                                          extra={"FOOTBALL_DATA_TOKEN": "e2e-football-data-token"}))
        wait_until(lambda: cls.app.invoke("get_overview")["live"], timeout=30, what="the live match")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def boxes(self, selector):
        return self.app.session.execute(BOXES, selector)

    def open_page(self, route, ready):
        """Opens the page and waits for it to show what it is ready with and to hold all of its rows."""
        self.app.session.navigate(f"kickdesk://app{route}")
        wait_until(lambda: count(self.app, ready) > 0 and not busy(self.app), timeout=20, what=f"{ready} on {route}")

    def set_spoiler_free(self, on):
        label = SPOILER_ON if on else SPOILER_OFF
        self.app.session.execute(f"document.querySelector('[aria-label=\"{label}\"]').click()")
        wait_until(lambda: count(self.app, f'[aria-label="{SPOILER_OFF if on else SPOILER_ON}"]') == 1,
                   what="the spoiler switch")

    def resize(self, width, height):
        x11.window(MAIN_TITLE).resize(width, height)
        wait_until(lambda: self.app.session.execute("return [innerWidth, innerHeight]") == [width, height],
                   what=f"the page at {width} x {height}")

    def assert_one_scroll_area(self, expected):
        wait_until(lambda: self.app.session.execute(SCROLLING) == expected, timeout=5,
                   what=f"only {expected} to scroll, not {self.app.session.execute(SCROLLING)}")

    def test_01_masking_keeps_the_hero_teams_in_place(self):
        self.open_page("/overview", ".hero-score")
        shown = self.boxes(".hero-team")
        self.set_spoiler_free(True)
        wait_until(lambda: count(self.app, ".hero-vs") == 1, what="VS in the hero")
        self.assertEqual(self.boxes(".hero-team"), shown)
        self.set_spoiler_free(False)

    def test_02_choosing_a_tab_keeps_the_tabs_in_place(self):
        self.open_page("/scores", ".match-card")
        before = self.boxes(".scores-tab")
        self.app.session.execute(
            "[...document.querySelectorAll('.scores-tab')].find((t) => t.textContent === '进行中 1').click()")
        wait_until(lambda: count(self.app, ".scores-grid .match-card") == 1, what="the live match alone")
        self.assertEqual(self.boxes(".scores-tab"), before)

    def test_03_filtering_and_masking_keep_the_schedule_columns_and_rows(self):
        self.open_page("/schedule", ".schedule-row")
        columns = self.boxes(".schedule-table th")
        rows = self.boxes(".schedule-row")
        self.set_spoiler_free(True)
        self.assertEqual(self.boxes(".schedule-row"), rows)
        self.set_spoiler_free(False)
        choose_filter(self.app, "小组", "A 组")
        wait_until(lambda: count(self.app, ".schedule-row") < len(rows), what="the filtered rows")
        self.assertEqual(self.boxes(".schedule-table th"), columns)

    def test_04_a_filter_that_matches_nothing_keeps_the_schedule_card_as_it_was(self):
        self.open_page("/schedule", ".schedule-row")
        rows_area = self.boxes(".schedule-scroll")
        footer = self.boxes(".schedule-footer")
        type_into(self.app, "搜索球队 / 场馆…", "no such team")
        wait_until(lambda: count(self.app, ".schedule-empty") == 1, what="the empty result")
        # the empty state takes the rows' place; the footer stays at the card's foot
        self.assertEqual(self.boxes(".schedule-empty"), rows_area)
        self.assertEqual(self.boxes(".schedule-footer"), footer)
        type_into(self.app, "搜索球队 / 场馆…", "")
        wait_until(lambda: count(self.app, ".schedule-row") > 0, what="the rows again")

    def test_05_the_largest_window_scrolls_only_the_schedule_table(self):
        self.resize(1330, 830)
        self.open_page("/schedule", ".schedule-row")
        self.assert_one_scroll_area(["schedule-scroll"])

    def test_06_the_smallest_window_scrolls_one_area_per_page_and_shows_the_footer(self):
        self.resize(900, 600)
        self.open_page("/schedule", ".schedule-row")
        self.assert_one_scroll_area(["schedule-scroll"])
        footer = self.boxes(".schedule-footer")[0]
        self.assertLessEqual(footer[1] + footer[3], 600)
        # with the sidebar folded the table's full width fits: nothing scrolls sideways
        self.app.session.execute("document.querySelector('[aria-label=\"折叠侧栏\"]').click()")
        wait_until(lambda: count(self.app, ".sidebar-collapsed") == 1, what="the folded sidebar")
        wait_until(lambda: self.app.session.execute(
            "const s = document.querySelector('.schedule-scroll'); return s.scrollWidth <= s.clientWidth"),
            what="the table to fit the width")
        self.scenario.window_shot("schedule-small", MAIN_TITLE)
        self.app.session.execute("document.querySelector('[aria-label=\"折叠侧栏\"]').click()")

        self.open_page("/overview", ".hero-score")
        self.assert_one_scroll_area(["app-content pitch-head"])
        self.scenario.window_shot("overview-small", MAIN_TITLE)

        self.open_page("/scores", ".match-card")
        self.assert_one_scroll_area(["scores-body"])
        footer = self.boxes(".scores-footer")[0]
        self.assertLessEqual(footer[1] + footer[3], 600)
