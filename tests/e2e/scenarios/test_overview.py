"""The overview on a day of the group stage: the first-use agreement, the hero, the countdown and
today's matches, in both themes, and the ticker. The program's clock is set inside the tournament;
the window shots are kept for the documentation."""

import unittest
from datetime import datetime, timezone

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.page import click_text, count, text_of, text_shown
from harness.servers import schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
TICKER_TITLE = "踢讯 · 悬浮比分条"
AGREEMENT_HEADING = "用户协议与免责声明"
# 20:00 in Beijing on the ninth day of the group stage
CLOCK = "@2026-06-20 12:00:00"
CLOCK_INSTANT = datetime(2026, 6, 20, 12, tzinfo=timezone.utc)

class Overview(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.env = cls.scenario.app_env(schedule=schedule.url("/worldcup.json"),
                                       extra={"KICKDESK_E2E_FAKETIME": CLOCK, "TZ": "UTC"})
        cls.app = App(cls.scenario, cls.env)

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def wait_for_overview(self, app):
        wait_until(lambda: count(app, ".overview-page") == 1, timeout=20, what="the overview")
        wait_until(lambda: count(app, ".today-grid > *") > 0, timeout=20, what="today's matches")

    def test_01_first_start_shows_the_agreement(self):
        wait_until(lambda: text_shown(self.app, AGREEMENT_HEADING), timeout=15,
                   what="the first-use agreement")
        # accepting waits for the checkbox
        self.assertTrue(self.app.session.execute(
            "return document.querySelector('.agreement-actions .ant-btn-primary').disabled"))

    def test_02_accepting_shows_the_overview_without_a_reload(self):
        self.app.session.execute("window.__sameDocument = true")
        self.assertTrue(click_text(self.app, "我已阅读并同意上述全部条款"))
        wait_until(lambda: click_text(self.app, "同意并进入"), what="the accept button")
        self.wait_for_overview(self.app)
        wait_until(lambda: not text_shown(self.app, AGREEMENT_HEADING), what="the agreement to close")
        self.assertTrue(self.app.session.execute("return window.__sameDocument === true"))

    def test_03_overview_shows_hero_countdown_and_today(self):
        self.assertEqual(count(self.app, ".hero-card"), 1)
        countdown = wait_until(lambda: text_of(self.app, ".countdown-value"), what="the countdown")
        self.assertRegex(countdown, r"\d")
        self.assertIn("距开赛（北京时间", text_of(self.app, ".countdown-when"))
        self.assertIn("今日赛程 · 北京时间", text_of(self.app, ".overview-section .overview-heading"))
        self.assertEqual(self.app.session.execute("return document.documentElement.dataset.theme"), "dark")
        self.scenario.window_shot("overview-dark", MAIN_TITLE)

    def test_04_light_theme(self):
        self.app.session.execute("document.querySelector('[aria-label=\"暗色主题\"]').click()")
        wait_until(lambda: self.app.session.execute("return document.documentElement.dataset.theme") == "light",
                   what="the light theme")
        self.scenario.window_shot("overview-light", MAIN_TITLE)
        self.app.session.execute("document.querySelector('[aria-label=\"亮色主题\"]').click()")

    def test_05_ticker_counts_down_to_the_next_kick_off(self):
        next_match = self.app.invoke("get_overview")["nextMatch"]
        names = {team["code"]: team["nameZh"] for team in self.app.invoke("get_teams")}
        self.assertTrue(self.app.invoke("toggle_ticker"))
        wait_until(x11.window(TICKER_TITLE).is_visible, what="the ticker to show")
        with self.app.page_of("ticker"):
            # the codes stand in until the ticker's team names arrive
            expected = f"{names[next_match['home']]} vs {names[next_match['away']]}"
            wait_until(lambda: text_of(self.app, ".ticker-next") == expected, what=f"the next match {expected}")
            countdown = text_of(self.app, ".ticker-countdown")
            self.assertRegex(countdown, r"^\d{2,}:\d{2}:\d{2}$")
            hours, minutes, seconds = map(int, countdown.split(":"))
            shown = hours * 3600 + minutes * 60 + seconds
            # the web process's clock started at CLOCK a few seconds ago
            until_kick_off = (datetime.fromisoformat(next_match["utcKickoff"]) - CLOCK_INSTANT).total_seconds()
            self.assertTrue(until_kick_off - 120 < shown <= until_kick_off, (countdown, next_match["utcKickoff"]))
            self.scenario.window_shot("ticker", TICKER_TITLE)

    def test_06_next_start_skips_the_agreement(self):
        self.app.stop()
        self.__class__.app = App(self.scenario, self.env, name="second")
        self.wait_for_overview(self.app)
        self.assertFalse(text_shown(self.app, AGREEMENT_HEADING))
