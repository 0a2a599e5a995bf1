"""A new user's first start on a fresh data directory, with no football-data token: the main
window, the schedule from the loopback source, the tray, the hot key, close-to-hide, the ticker
and quitting from the tray."""

import time
import unittest

from harness import current_scenario, tray, x11
from harness.app import App, wait_until
from harness.servers import fixture_json, schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
TICKER_TITLE = "踢讯 · 悬浮比分条"

# How opaque the element holding exactly this text is on screen, ancestors included; 0 when absent.
SHOWN_OPACITY = """
const element = [...document.querySelectorAll("body *")]
  .find((e) => e.childElementCount === 0 && e.textContent === arguments[0]);
let opacity = element ? 1 : 0;
for (let node = element; node; node = node.parentElement) opacity *= Number(getComputedStyle(node).opacity);
return opacity;
"""


class FirstStart(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=cls.schedule.url("/worldcup.json")))
        cls.app.record_events("tray-navigate", "schedule-ready")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def main_window(self):
        return x11.window(MAIN_TITLE)

    def tray_item(self):
        items = wait_until(tray.registered_items, what="the tray icon")
        self.assertEqual(len(items), 1, items)
        return tray.TrayItem(items[0])

    def hide_main_window(self):
        self.app.invoke("window|hide")
        wait_until(lambda: not self.main_window().is_visible(), what="the main window to hide")

    def assert_shown_with_route(self, route):
        wait_until(self.main_window().is_visible, what="the main window to show")
        self.app.wait_for_event("tray-navigate", route)

    def test_01_main_window_opens_centred_without_frame(self):
        window = wait_until(lambda: x11.windows(MAIN_TITLE), what="the main window")[0]
        wait_until(window.is_visible, what="the main window to map")
        x, y, width, height = window.geometry()
        screen_width, screen_height = x11.screen_size()
        self.assertEqual((width, height), (1330, 830))
        self.assertEqual((x, y), ((screen_width - 1330) // 2, (screen_height - 830) // 2))
        self.assertFalse(window.wants_frame())
        hints = window.size_hints()
        self.assertEqual((hints.min_width, hints.min_height), (900, 600))

    def test_02_the_front_end_shows_from_the_app_origin(self):
        self.assertTrue(self.app.session.current_url().startswith("kickdesk://app/"))
        self.assertEqual(self.app.invoke("app|version"), "0.1.4")
        self.assertEqual(self.app.session.execute("return document.title"), "踢讯 Kickdesk")
        # a new user meets the first-use agreement before anything else, once it has faded in
        wait_until(lambda: self.app.session.execute(SHOWN_OPACITY, "用户协议与免责声明") == 1, timeout=15,
                   what="the first-use agreement to show")
        self.scenario.screenshot("front-end")

    def test_03_schedule_loads_from_the_loopback_source(self):
        expected = len(fixture_json("openfootball/worldcup-2026-group-stage.json")["matches"])
        wait_until(lambda: len(self.app.invoke("get_schedule")) == expected, timeout=20,
                   what="the schedule to load")
        self.assertIn("/worldcup.json", self.schedule.paths())
        # a reload reads the source again and tells the page
        self.app.clear_events("schedule-ready")
        self.assertIsNone(self.app.invoke("reload_schedule"))
        self.app.wait_for_event("schedule-ready", None)
        self.assertEqual(self.schedule.paths().count("/worldcup.json"), 2)

    def test_04_tray_menu_has_the_seven_entries(self):
        item = self.tray_item()
        menu = item.menu()
        self.assertEqual([(e["type"], e["label"], e["enabled"]) for e in menu], [
            ("standard", "（暂无进行中比赛）", False),
            ("separator", "", True),
            ("standard", "今日概览", True),
            ("standard", "比分", True),
            ("standard", "显示窗口", True),
            ("separator", "", True),
            ("standard", "退出", True),
        ])
        self.assertTrue(all(e["shortcut"] is None for e in menu))
        # the tournament is over: nothing live and nothing next
        self.assertEqual(item.tooltip(), "踢讯 Kickdesk")
        (width, height, pixels), = item.property("IconPixmap")
        self.assertEqual((width, height, len(pixels)), (32, 32, 4096))

    def test_05_closing_the_main_window_hides_it(self):
        self.main_window().request_close()
        wait_until(lambda: not self.main_window().is_visible(), what="the main window to hide")
        self.assertTrue(self.app.alive())
        self.assertEqual(len(tray.registered_items()), 1)

    def test_06_tray_scores_shows_the_window_on_the_scores(self):
        self.tray_item().choose("比分")
        self.assert_shown_with_route("/scores")

    def test_07_tray_overview_shows_the_window_on_the_overview(self):
        self.hide_main_window()
        self.tray_item().choose("今日概览")
        self.assert_shown_with_route("/overview")

    def test_08_page_close_button_hides_and_tray_show_brings_it_back(self):
        self.app.invoke("window|close")
        wait_until(lambda: not self.main_window().is_visible(), what="the main window to hide")
        self.app.clear_events("tray-navigate")
        self.tray_item().choose("显示窗口")
        wait_until(self.main_window().is_visible, what="the main window to show")
        self.assertEqual(self.app.events("tray-navigate"), [])

    def test_09_clicks_on_the_icon_without_a_live_match(self):
        self.hide_main_window()
        self.app.clear_events("tray-navigate")
        item = self.tray_item()
        item.context_menu()
        item.property("Id")  # a round trip after the call, so it has been handled
        self.assertFalse(self.main_window().is_visible())
        item.activate()
        wait_until(self.main_window().is_visible, what="the main window to show")
        time.sleep(0.5)
        self.assertEqual(self.app.events("tray-navigate"), [])

    def test_10_hot_key_without_a_live_match_opens_the_schedule(self):
        self.hide_main_window()
        x11.key("ctrl+alt+c")
        self.assert_shown_with_route("/schedule")
        self.scenario.screenshot("after-hot-key")

    def test_11_ticker_toggles(self):
        self.assertEqual([self.app.invoke("toggle_ticker") for _ in range(3)], [True, False, True])
        ticker = x11.window(TICKER_TITLE)
        wait_until(ticker.is_visible, what="the ticker to show")
        self.assertEqual(ticker.geometry()[2:], (280, 44))
        self.assertFalse(ticker.wants_frame())
        self.assertTrue({"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"} <= ticker.net_wm_state())
        self.scenario.screenshot("ticker")
        ticker.request_close()
        wait_until(lambda: not ticker.is_visible(), what="the ticker to hide")
        self.assertTrue(self.app.invoke("toggle_ticker"))
        self.assertEqual(len(x11.windows(TICKER_TITLE)), 1)

    def test_12_quit_ends_the_process_with_code_0(self):
        self.tray_item().choose("退出", ends_program=True)
        self.assertEqual(self.app.wait_for_exit(), 0)
        wait_until(lambda: tray.registered_items() == [], what="the tray icon to go")

