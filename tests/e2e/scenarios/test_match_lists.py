"""The scores and schedule pages over the group-stage document, for a user who accepted the
agreement before: the tab counts, the filters by keyword, group and stage, spoiler-free mode, and
the scores' cards as they come in, frame by frame and after quick tab clicks, and the tooltips
of a venue and a card for a pointer that comes to rest on them."""

import unittest

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.page import busy, choose_filter, clear_filter, count, texts, type_into
from harness.servers import fixture_json, schedule_server

FIXTURE = "openfootball/worldcup-2026-group-stage.json"
MAIN_TITLE = "踢讯 Kickdesk"
LARGEST = (1330, 830)
SMALLEST = (900, 600)
SPOILER_ON = "开启防剧透（隐藏比分）"
SPOILER_OFF = "防剧透已开启（比分已隐藏）"

# Opens the sidebar entry with this label as a click on it would, and records from the visit's
# first frame on, in every animation frame, the number of cards drawn and the scroll height of
# the cards' area, until all `arguments[1]` cards have stood for thirty frames. When
# `arguments[2]` names a frame (0 is the first), the area is scrolled to its end in that frame, as
# a user dragging its scroll bar down while the cards come in would; then whether the view still
# reaches the end is recorded too.
VISIT_RECORDING_FRAMES = """
const [label, total, toEnd] = arguments;
const visit = (window.__visit = { frames: [], done: false, atEnd: null });
let full = 0;
const record = () => {
  const body = document.querySelector(".scores-body");
  if (toEnd !== null && body && visit.frames.length === toEnd) body.scrollTop = body.scrollHeight;
  const cards = document.querySelectorAll(".scores-grid .match-card").length;
  visit.frames.push([cards, body ? body.scrollHeight : null]);
  full = cards === total ? full + 1 : 0;
  if (full < 30 && visit.frames.length < 3000) {
    requestAnimationFrame(record);
    return;
  }
  visit.atEnd = body ? body.scrollTop + body.clientHeight >= body.scrollHeight - 1 : null;
  visit.done = true;
};
requestAnimationFrame(record);
document.querySelector(`.nav-entry[aria-label="${label}"]`).click();
"""

# The middle of the first element matching the selector, in page pixels.
MIDDLE_OF = """
const box = document.querySelector(arguments[0]).getBoundingClientRect();
return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
"""

# The texts of the tooltips shown.
TOOLTIPS_SHOWN = """
return [...document.querySelectorAll(".ant-tooltip")]
  .filter((t) => !t.classList.contains("ant-tooltip-hidden") && getComputedStyle(t).visibility !== "hidden")
  .map((t) => t.textContent);
"""

# Where the cards' area is scrolled to: its scroll top, its height and its scroll height.
SCROLL_STATE = "const b = document.querySelector('.scores-body'); return [b.scrollTop, b.clientHeight, b.scrollHeight]"

# Clicks the scores' tabs 进行中, 未开始, 全部, 已结束, 全部 over and over, each click a task of its
# own a few milliseconds after the one before, as quick clicks land while the cards come in;
# `window.__clicked` tells when the last has landed.
QUICK_TAB_CLICKS = """
window.__clicked = false;
const order = ["进行中", "未开始", "全部", "已结束", "全部"];
const tab = (label) => [...document.querySelectorAll(".scores-tab")].find((t) => t.textContent.startsWith(label));
let clicks = 0;
const next = () => {
  tab(order[clicks % order.length]).click();
  clicks += 1;
  if (clicks < order.length * 6) setTimeout(next, (clicks * 7) % 23);
  else window.__clicked = true;
};
next();
"""


def count_matches(condition):
    return sum(1 for match in fixture_json(FIXTURE)["matches"] if condition(match))


class MatchLists(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))
        matches = fixture_json(FIXTURE)["matches"]
        wait_until(lambda: len(cls.app.invoke("get_schedule")) == len(matches), timeout=20,
                   what="the schedule to load")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def texts(self, selector):
        return texts(self.app, selector)

    def open_schedule(self):
        self.app.session.navigate("kickdesk://app/schedule")
        wait_until(lambda: self.texts(".schedule-row"), timeout=20, what="the schedule rows")

    def choose(self, filter_label, option):
        choose_filter(self.app, filter_label, option)

    def clear(self, filter_label):
        clear_filter(self.app, filter_label)

    def wait_for_rows(self, expected):
        """Waits for the table to show this many rows; answers their stage tags."""
        wait_until(lambda: len(self.texts(".schedule-row")) == expected, what=f"{expected} rows")
        self.assertEqual(self.texts(".schedule-footer span")[0],
                         f"共 {len(fixture_json(FIXTURE)['matches'])} 场 · 当前显示 {expected} 场")
        return self.texts(".schedule-row .stage-tag")

    def test_01_scores_tabs_count_the_document(self):
        matches = fixture_json(FIXTURE)["matches"]
        finished = sum(1 for match in matches if match.get("score"))
        self.app.session.navigate("kickdesk://app/scores")
        expected = [f"全部 {len(matches)}", "进行中 0", f"已结束 {finished}", f"未开始 {len(matches) - finished}"]
        wait_until(lambda: all(any(label == text for text in self.texts("button, [role=tab], .ant-segmented-item"))
                               for label in expected), timeout=20, what=f"the tabs {expected}")

    def test_02_keyword_finds_brazil_by_code(self):
        self.open_schedule()
        type_into(self.app, "搜索球队 / 场馆…", "BRA")
        brazil = sum(1 for match in fixture_json(FIXTURE)["matches"] if "Brazil" in (match["team1"], match["team2"]))
        wait_until(lambda: len(self.texts(".schedule-row")) == brazil, what=f"{brazil} rows")
        self.assertTrue(all("巴西" in row for row in self.texts(".schedule-row")))

    def test_03_group_stage_and_keyword_filters_combine(self):
        self.open_schedule()
        self.choose("小组", "C 组")
        tags = self.wait_for_rows(count_matches(lambda m: m.get("group") == "Group C"))
        self.assertEqual(set(tags), {"C 组"})

        type_into(self.app, "搜索球队 / 场馆…", "BRA")
        self.wait_for_rows(count_matches(lambda m: m.get("group") == "Group C" and "Brazil" in (m["team1"], m["team2"])))
        self.assertTrue(all("巴西" in row for row in self.texts(".schedule-row")))

        # a group match is never a quarter-final
        self.choose("阶段", "1/4 决赛")
        wait_until(lambda: self.texts(".schedule-empty") == ["暂无赛程数据（首次启动会自动联网预载）"],
                   what="the empty result")
        self.assertEqual(self.wait_for_rows(0), [])

        # the stage alone: the quarter-finals, then the round of 32 and the final
        self.clear("小组")
        type_into(self.app, "搜索球队 / 场馆…", "")
        self.assertEqual(set(self.wait_for_rows(count_matches(lambda m: m["round"] == "Quarter-final"))), {"1/4 决赛"})
        for label, round_name in (("32 强", "Round of 32"), ("决赛", "Final")):
            self.choose("阶段", label)
            self.assertEqual(set(self.wait_for_rows(count_matches(lambda m: m["round"] == round_name))), {label})

        self.clear("阶段")
        self.wait_for_rows(len(fixture_json(FIXTURE)["matches"]))

    def test_04_spoiler_free_hides_the_scores(self):
        self.open_schedule()
        self.assertTrue(self.texts(".schedule-score-value"))
        self.app.session.execute(f"document.querySelector('[aria-label=\"{SPOILER_ON}\"]').click()")
        wait_until(lambda: self.texts(".schedule-score-value") == [], what="the scores to hide")
        self.assertIn("··", self.texts(".schedule-score-placeholder"))
        self.app.session.execute(f"document.querySelector('[aria-label=\"{SPOILER_OFF}\"]').click()")
        wait_until(lambda: self.texts(".schedule-score-value"), what="the scores to show again")

    def visit_scores(self, to_end=None):
        """The frames of a visit to the scores from the overview, from its first frame on."""
        total = len(fixture_json(FIXTURE)["matches"])
        self.app.session.execute("document.querySelector('.nav-entry[aria-label=\"今日概览\"]').click()")
        wait_until(lambda: count(self.app, ".overview-page") == 1, what="the overview")
        self.app.session.execute(VISIT_RECORDING_FRAMES, "比分", total, to_end)
        return wait_until(lambda: self.app.session.execute("return window.__visit.done && window.__visit"),
                          timeout=60, what="the visit's cards to come in")

    def test_05_the_cards_come_in_without_going_back_and_the_page_keeps_its_height(self):
        total = len(fixture_json(FIXTURE)["matches"])
        self.visit_scores()  # the first visit loads the page's code
        for size in (SMALLEST, LARGEST):
            x11.window(MAIN_TITLE).resize(*size)
            wait_until(lambda: self.app.session.execute("return [innerWidth, innerHeight]") == list(size),
                       what=f"the page at {size[0]} x {size[1]}")
            for visit in range(3):
                frames = self.visit_scores()["frames"]
                cards = [frame[0] for frame in frames]
                heights = {frame[1] for frame in frames}
                seen = f"visit {visit + 1} at {size[0]} x {size[1]}"
                self.assertGreater(cards[0], 0, f"{seen}: no card in the first frame")
                self.assertEqual(cards[-1], total)
                self.assertTrue(all(a <= b for a, b in zip(cards, cards[1:])), f"{seen}: the cards went back: {cards}")
                self.assertNotIn(None, heights)
                self.assertLessEqual(max(heights) - min(heights), 1,
                                     f"{seen}: the scroll height moved between {min(heights)} and {max(heights)}")

    def test_06_scrolled_to_the_end_while_the_cards_come_in_the_view_stays_at_the_end(self):
        visit = self.visit_scores(to_end=2)
        self.assertTrue(visit["atEnd"], "the view stopped short of the end: "
                        + repr(self.app.session.execute(SCROLL_STATE)))

    def test_07_quick_tab_clicks_end_with_all_of_the_tab_s_cards(self):
        total = len(fixture_json(FIXTURE)["matches"])
        self.visit_scores()
        drawn = []

        def all_cards_drawn():
            drawn.append(count(self.app, ".scores-grid .match-card"))
            return (self.app.session.execute("return window.__clicked") and drawn[-1] == total
                    and self.texts(".scores-tab-chosen") == [f"全部 {total}"] and not busy(self.app))

        for attempt in range(5):
            self.app.session.execute("const b = document.querySelector('.scores-body'); b.scrollTop = b.scrollHeight")
            self.app.session.execute("document.querySelector('.scores-body').scrollTop = 0")
            self.app.session.execute(QUICK_TAB_CLICKS)
            try:
                wait_until(all_cards_drawn, timeout=20, what=f"all {total} cards after quick tab clicks")
            except AssertionError as failure:
                raise AssertionError(f"{failure} (round {attempt + 1}): {drawn[-1]} drawn") from None

    def on_screen(self, selector):
        """Where the middle of the first element matching the selector is on the screen."""
        x, y, _, _ = x11.window(MAIN_TITLE).geometry()
        left, top = self.app.session.execute(MIDDLE_OF, selector)
        return x + left, y + top

    def tooltip_on_resting(self, selector, text):
        """Moves the real pointer from the header onto the element's middle in one motion and
        leaves it there: the element's tooltip shows, and goes once the pointer is back."""
        x11.move(self.on_screen(".drag-area"))
        x11.move(self.on_screen(selector))
        try:
            wait_until(lambda: text in self.app.session.execute(TOOLTIPS_SHOWN), timeout=5,
                       what=f"the tooltip {text!r} over {selector}")
        finally:
            x11.move(self.on_screen(".drag-area"))
        wait_until(lambda: text not in self.app.session.execute(TOOLTIPS_SHOWN), timeout=5,
                   what=f"the tooltip {text!r} to go")

    def test_08_a_venue_shows_its_tooltip_on_the_first_hover(self):
        self.open_schedule()
        wait_until(lambda: not busy(self.app), what="all the rows")
        self.tooltip_on_resting(".schedule-venue", self.texts(".schedule-venue")[0])

    def test_09_a_score_card_shows_its_tooltip_on_the_first_hover(self):
        self.visit_scores()
        for card in range(1, 4):
            self.tooltip_on_resting(f".scores-grid .match-card:nth-child({card})", "查看 AI 分析")
