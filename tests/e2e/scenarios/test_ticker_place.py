"""The ticker comes back where the user put it. Dragged by its bar, then turned off and on again by
the overview's button, the settings' switch or its own ×, it shows again at the place it was
dragged to, without a window manager and under one. Its first opening is where the system puts a
new window, and a place that is on no screen any more gives way to that again."""

import time
import unittest

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.page import click_text
from harness.servers import schedule_server

TICKER_TITLE = "踢讯 · 悬浮比分条"

# The centre of the first element matching the selector, in its page's (its window's) pixels.
CENTRE_OF = """
const box = document.querySelector(arguments[0]).getBoundingClientRect();
return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
"""

CLICK = """
const element = document.querySelector(arguments[0]);
if (!element) return false;
element.click();
return true;
"""


def on_page(app, entry, selector):
    """Opens the main window's page by its sidebar entry and presses the element there."""
    wait_until(lambda: click_text(app, entry), timeout=15, what=f"the sidebar's {entry}")
    wait_until(lambda: app.session.execute(CLICK, selector), timeout=15, what=f"{selector} on {entry}")


def overview_button(test):
    on_page(test.app, "今日概览", ".ticker-toggle")


def settings_switch(test):
    wait_until(lambda: click_text(test.app, "设置"), timeout=15, what="the sidebar's settings")
    wait_until(lambda: click_text(test.app, "开/关"), timeout=15, what="the ticker's switch")


def its_own_cross(test):
    """A click on the ticker's × where the screen shows it."""
    x, y, _, _ = test.ticker().geometry()
    with test.app.page_of("ticker"):
        left, top = test.app.session.execute(CENTRE_OF, ".ticker-hide")
    x11.click((x + left, y + top))


# How the user turns the ticker off and on again, and where the user drags it before.
WAYS = [
    ("the overview's button", overview_button, overview_button, (900, 600)),
    ("the settings' switch", settings_switch, settings_switch, (300, 820)),
    ("its own ×", its_own_cross, overview_button, (1230, 250)),
]

# A place on the screen's right half, which a monitor half as wide leaves on no monitor.
RIGHT_HALF_PLACE = (1500, 700)


class TickerPlace:
    window_manager = False

    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        if cls.window_manager:
            cls.scenario.start_window_manager()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def ticker(self):
        return x11.window(TICKER_TITLE)

    def ticker_shown(self):
        # A window manager lets go of a window it hides: for a moment it is in no frame and not yet
        # back among the screen's own windows.
        return any(window.is_visible() for window in x11.windows(TICKER_TITLE))

    def drag_bar(self, place):
        """Drags the ticker by its bar's left part, away from its ×, as the user does, so that its
        corner goes to the place; answers where it went."""
        before = self.ticker().geometry()
        x, y, _, height = before
        x11.drag((x + 12, y + height // 2), (place[0] - x, place[1] - y))
        wait_until(lambda: self.ticker().geometry() != before, what="the ticker to move")
        time.sleep(0.3)
        dragged = self.ticker().geometry()
        self.assertEqual(dragged, (*place, *before[2:]), "the ticker where it was dragged to")
        return dragged

    def turned_off(self, turn_off):
        turn_off(self)
        wait_until(lambda: not self.ticker_shown(), what="the ticker to hide")

    def turned_on(self, turn_on):
        """Turns the hidden ticker on again; answers its place when it maps and once it settled."""
        turn_on(self)
        wait_until(self.ticker_shown, what="the ticker to show again")
        mapped = self.ticker().geometry()
        time.sleep(0.5)
        return [mapped, self.ticker().geometry()]

    def test_01_opens_first_where_the_system_puts_it(self):
        overview_button(self)
        wait_until(self.ticker_shown, what="the ticker to open")
        with self.app.page_of("ticker"):
            wait_until(lambda: self.app.session.execute("return !!document.querySelector('.ticker-bar')"),
                       timeout=15, what="the ticker bar")
        time.sleep(0.5)
        type(self).first_place = self.ticker().geometry()
        print(f"the ticker first opened at {self.first_place}")
        if not self.window_manager:
            self.assertEqual(self.first_place, (0, 0, 280, 44), "the screen's corner, as for any new window")

    def test_02_comes_back_where_the_user_dragged_it(self):
        for way, turn_off, turn_on, place in WAYS:
            with self.subTest(way=way):
                dragged = self.drag_bar(place)
                self.turned_off(turn_off)
                places = self.turned_on(turn_on)
                print(f"{way}: dragged to {dragged}, shown again at {places}")
                self.assertEqual(places, [dragged, dragged])
                if self.window_manager:
                    self.assertIn("_NET_WM_STATE_ABOVE", self.ticker().net_wm_state())

    def test_03_a_place_on_no_screen_gives_way_to_the_systems_choice(self):
        dragged = self.drag_bar(RIGHT_HALF_PLACE)
        self.turned_off(overview_button)
        with x11.smaller_monitor(960, 1080):
            self.assertEqual(x11.screens(), [(0, 0, 960, 1080)])
            places = self.turned_on(overview_button)
        print(f"dragged to {dragged}, hidden, its monitor made half as wide, shown again at {places}")
        self.assertEqual(places, [self.first_place, self.first_place])


class WithoutWindowManager(TickerPlace, unittest.TestCase):
    pass


class UnderWindowManager(TickerPlace, unittest.TestCase):
    window_manager = True


def load_tests(loader, tests, pattern):
    # Without a window manager first: once started, it stays for the rest of the scenario.
    return unittest.TestSuite(loader.loadTestsFromTestCase(case) for case in (WithoutWindowManager, UnderWindowManager))
