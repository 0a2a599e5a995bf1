"""A match that football-data reports IN_PLAY: the hot key and the icon open the scores, the
tray refresher shows the live score in the tooltip and the first menu entry, spoiler-free mode
masks the main window's views, and the floating ticker still shows the live score."""

import unittest

from harness import current_scenario, tray, x11
from harness.app import App, wait_until
from harness.page import busy
from harness.servers import football_data_server, schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
TICKER_TITLE = "踢讯 · 悬浮比分条"
SPOILER_ON = "开启防剧透（隐藏比分）"
SPOILER_OFF = "防剧透已开启（比分已隐藏）"
TOKEN = "e2e-football-data-token"
LIVE_LINE = "墨西哥 1-0 南非"  # the opening match, Mexico v South Africa, made live by the feed

TEXTS = "return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent.trim())"


class LiveMatch(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scenario = current_scenario()
        cls.scenario = scenario
        scenario.accept_agreement()
        schedule = scenario.serve(schedule_server("group-stage"))
        cls.feed = scenario.serve(football_data_server(live=[0]))
        env = scenario.app_env(schedule=schedule.url("/worldcup.json"), football_data=cls.feed.base,
                               extra={"FOOTBALL_DATA_TOKEN": TOKEN})
        cls.app = App(scenario, env)
        cls.app.record_events("tray-navigate")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def texts(self, selector):
        return self.app.session.execute(TEXTS, selector)

    def open_page(self, route, ready):
        """Opens the page and waits for it to show what it is ready with and to hold all of its rows."""
        self.app.session.navigate(f"kickdesk://app{route}")
        return wait_until(lambda: not busy(self.app) and self.texts(ready), timeout=20, what=f"{ready} on {route}")

    def main_window(self):
        return x11.window(MAIN_TITLE)

    def tray_item(self):
        return tray.TrayItem(wait_until(tray.registered_items, what="the tray icon")[0])

    def hide_then(self, action, route):
        self.app.invoke("window|hide")
        wait_until(lambda: not self.main_window().is_visible(), what="the main window to hide")
        self.app.clear_events("tray-navigate")
        action()
        wait_until(self.main_window().is_visible, what="the main window to show")
        self.app.wait_for_event("tray-navigate", route)

    def test_01_the_feed_makes_the_opening_match_live(self):
        live = wait_until(lambda: self.app.invoke("get_overview")["live"], timeout=30,
                          what="a live match in the overview")
        self.assertEqual([(m["home"], m["away"], m["homeScore"], m["awayScore"], m["status"]) for m in live],
                         [("MEX", "RSA", 1, 0, "LIVE")])
        self.assertTrue(all(r["headers"].get("X-Auth-Token") == TOKEN for r in self.feed.requests))

    def test_02_hot_key_opens_the_scores(self):
        self.hide_then(lambda: x11.key("ctrl+alt+c"), "/scores")

    def test_03_left_click_opens_the_scores(self):
        self.hide_then(self.tray_item().activate, "/scores")

    def test_04_tray_shows_the_live_score_after_a_refresh(self):
        item = self.tray_item()
        # the refresher runs at start and then every 30 seconds
        wait_until(lambda: item.tooltip() == f"踢讯 Kickdesk · 进行中 {LIVE_LINE}", timeout=40,
                   interval=0.5, what="the live tooltip")
        first = item.menu()[0]
        self.assertEqual((first["label"], first["enabled"]), (f"🔴 正在直播  {LIVE_LINE}", True))

    def test_05_live_entry_opens_the_scores(self):
        self.hide_then(lambda: self.tray_item().choose(f"🔴 正在直播  {LIVE_LINE}"), "/scores")

    def test_06_spoiler_free_masks_the_main_views(self):
        self.app.invoke("add_favorite", {"code": "MEX"})
        self.open_page("/overview", ".hero-score")
        wait_until(lambda: self.texts(".favorite-focus") == ["进行中 1-0 vs 南非"], what="the followed team's line")
        self.app.session.execute(f"document.querySelector('[aria-label=\"{SPOILER_ON}\"]').click()")
        # at once, without a reload
        wait_until(lambda: self.texts(".hero-vs") == ["VS"], what="the hero to hide the score")
        self.assertEqual(self.texts(".hero-score"), [])
        self.assertEqual(self.texts(".favorite-focus"), ["进行中 vs 南非"])

        # every known score gives way, card by card and row by row, in the list's order
        matches = self.app.invoke("get_schedule")
        self.open_page("/scores", ".match-card")
        self.assertEqual(self.texts(".team-score-value"),
                         ["—" if match[side] is None else "·" for match in matches for side in ("homeScore", "awayScore")])

        self.open_page("/schedule", ".schedule-row")
        self.assertEqual(self.texts(".schedule-score"),
                         ["··" if match["status"] == "FINISHED" else match["beijingKickoff"].partition(" ")[2] or "VS"
                          for match in matches])
        self.assertIn("··", self.texts(".schedule-score"))
        self.assertEqual(self.texts(".schedule-live"), ["进行中"])

    def test_07_ticker_shows_the_live_score_unmasked(self):
        self.assertTrue(self.texts(f'[aria-label="{SPOILER_OFF}"]'), "spoiler-free mode is on in the main window")
        self.assertTrue(self.app.invoke("toggle_ticker"))
        wait_until(x11.window(TICKER_TITLE).is_visible, what="the ticker to show")
        with self.app.page_of("ticker"):
            wait_until(lambda: self.texts(".ticker-content") == [LIVE_LINE], timeout=20, what="the live score")
            self.scenario.window_shot("ticker-live", TICKER_TITLE)
