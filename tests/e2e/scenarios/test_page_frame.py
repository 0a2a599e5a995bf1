"""The main window's frame on any address: a path without a page and a match card's target keep
the sidebar, the header and the window buttons; from there the sidebar, the tray and the hot key
still open their pages."""

import unittest

from harness import current_scenario, tray, x11
from harness.app import App, wait_until
from harness.page import click_text, count, pathname, text_of
from harness.servers import schedule_server

# 20:00 in Beijing on the ninth day of the group stage: today's matches show as cards
CLOCK = "@2026-06-20 12:00:00"


class PageFrame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json"),
                                                          extra={"KICKDESK_E2E_FAKETIME": CLOCK, "TZ": "UTC"}))
        # An address given while the start page is still coming up can be lost to its load.
        wait_until(lambda: count(cls.app, ".overview-page") == 1, timeout=20, what="the start page")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def tray_item(self):
        return tray.TrayItem(wait_until(tray.registered_items, what="the tray icon")[0])

    def assert_frame_usable(self):
        wait_until(lambda: count(self.app, ".sidebar .nav-entry") > 0, timeout=15, what="the sidebar")
        self.assertEqual(count(self.app, ".app-header .drag-area"), 1)
        self.assertEqual(count(self.app, ".app-header [aria-label='关闭']"), 1)

    def wait_for_page(self, path, title):
        wait_until(lambda: pathname(self.app) == path and text_of(self.app, ".header-title-text") == title,
                   timeout=15, what=f"the page {path}")

    def test_01_a_path_without_a_page_shows_the_overview_in_the_frame(self):
        self.app.session.navigate("kickdesk://app/no-such-page")
        self.assert_frame_usable()
        wait_until(lambda: count(self.app, ".overview-page") == 1, timeout=15, what="the overview")

    def test_02_a_match_card_keeps_the_frame(self):
        self.app.session.navigate("kickdesk://app/overview")
        wait_until(lambda: count(self.app, ".today-grid .match-card") > 0, timeout=20, what="today's match cards")
        self.app.session.execute("document.querySelector('.today-grid .match-card').click()")
        wait_until(lambda: pathname(self.app) == "/analysis", what="the card's page")
        self.assert_frame_usable()
        self.assertTrue(click_text(self.app, "赛程"))
        self.wait_for_page("/schedule", "赛程")

    def test_03_the_tray_opens_the_overview_from_a_path_without_a_page(self):
        self.app.session.navigate("kickdesk://app/teams")
        self.assert_frame_usable()
        self.tray_item().choose("今日概览")
        self.wait_for_page("/overview", "今日概览")

    def test_04_the_hot_key_opens_its_page_from_a_path_without_a_page(self):
        self.app.session.navigate("kickdesk://app/no-such-page")
        self.assert_frame_usable()
        x11.key("ctrl+alt+c")
        # no match is live at this moment of the document
        self.wait_for_page("/schedule", "赛程")
