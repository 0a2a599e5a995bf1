"""A match that football-data reports IN_PLAY: the hot key and the icon open the scores, and the
tray refresher shows the live score in the tooltip and the first menu entry."""

import unittest

from harness import current_scenario, tray, x11
from harness.app import App, wait_until
from harness.servers import football_data_server, schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
TOKEN = "e2e-football-data-token"
LIVE_LINE = "墨西哥 1-0 南非"  # the opening match, Mexico v South Africa, made live by the feed


class LiveMatch(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scenario = current_scenario()
        cls.scenario = scenario
        schedule = scenario.serve(schedule_server("group-stage"))
        cls.feed = scenario.serve(football_data_server(live=[0]))
        env = scenario.app_env(schedule=schedule.url("/worldcup.json"), football_data=cls.feed.base,
                               extra={"FOOTBALL_DATA_TOKEN": TOKEN})
        cls.app = App(scenario, env)
        cls.app.record_events("tray-navigate")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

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
