"""The frameless windows under a real window manager, used with the pointer as a user would: the
header drags the main window and a double click on it maximises and restores, the border resizes
it down to its minimum size, the minimise button iconifies it and the hot key brings it back, and
the ticker bar drags its own window."""

import time
import unittest

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.servers import schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
TICKER_TITLE = "踢讯 · 悬浮比分条"

# The centre of the first element matching the selector, in the page's (the window's) pixels.
CENTRE_OF = """
const box = document.querySelector(arguments[0]).getBoundingClientRect();
return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
"""


class WindowManager(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.start_window_manager()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))
        cls.main = wait_until(lambda: x11.windows(MAIN_TITLE), what="the main window")[0]
        wait_until(cls.main.is_visible, what="the main window to map")
        wait_until(lambda: cls.app.session.execute("return !!document.querySelector('.drag-area')"),
                   timeout=15, what="the header")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def on_screen(self, window, selector):
        """Where the element's centre is on the screen."""
        x, y, _, _ = window.geometry()
        left, top = self.app.session.execute(CENTRE_OF, selector)
        return x + left, y + top

    def settled_geometry(self, window, changed_from):
        """The window's geometry once it differs from the old one and has stopped changing."""
        wait_until(lambda: window.geometry() != changed_from, what="the window to move or resize")
        time.sleep(0.3)
        return window.geometry()

    def test_01_the_header_drags_the_main_window(self):
        before = self.main.geometry()
        x11.drag(self.on_screen(self.main, ".drag-area"), (-120, -90))
        after = self.settled_geometry(self.main, before)
        self.assertEqual(after, (before[0] - 120, before[1] - 90, before[2], before[3]))

    def test_02_a_double_click_on_the_header_maximises_and_restores(self):
        before = self.main.geometry()
        x11.click(self.on_screen(self.main, ".drag-area"), times=2)
        wait_until(lambda: self.app.invoke("window|is_maximized") is True, what="the window to maximise")
        self.assertEqual(self.settled_geometry(self.main, before), (0, 0, *x11.screen_size()))
        self.assertIn("_NET_WM_STATE_MAXIMIZED_HORZ", self.main.net_wm_state())
        # the header's button now offers to restore
        wait_until(lambda: self.app.session.execute(
            "return !!document.querySelector('button[aria-label=\"还原\"]')"), what="the restore button")

        x11.click(self.on_screen(self.main, ".drag-area"), times=2)
        wait_until(lambda: self.app.invoke("window|is_maximized") is False, what="the window to restore")
        self.assertEqual(self.settled_geometry(self.main, (0, 0, *x11.screen_size())), before)

    def test_03_the_border_resizes_down_to_the_minimum_size(self):
        x, y, width, height = before = self.main.geometry()
        corner = (x + width - 2, y + height - 2)
        x11.drag(corner, (70, 50), hold=0.2)
        grown = self.settled_geometry(self.main, before)
        self.assertEqual(grown, (x, y, width + 70, height + 50))

        x11.drag((corner[0] + 70, corner[1] + 50), (-900, -700), hold=0.2)
        self.assertEqual(self.settled_geometry(self.main, grown), (x, y, 900, 600))

    def test_04_minimise_then_the_hot_key_brings_the_window_back(self):
        button = self.on_screen(self.main, 'button[aria-label="最小化"]')
        x11.click(button)
        wait_until(lambda: not self.main.is_visible(), what="the window to minimise")
        self.assertIn("_NET_WM_STATE_HIDDEN", self.main.net_wm_state())
        x11.key("ctrl+alt+c")
        wait_until(self.main.is_visible, what="the hot key to bring the window back")
        self.assertNotIn("_NET_WM_STATE_HIDDEN", self.main.net_wm_state())

    def test_05_the_ticker_bar_drags_its_window(self):
        self.assertIs(self.app.invoke("toggle_ticker"), True)
        ticker = wait_until(lambda: x11.windows(TICKER_TITLE), what="the ticker window")[0]
        wait_until(ticker.is_visible, what="the ticker to map")
        self.assertIn("_NET_WM_STATE_ABOVE", ticker.net_wm_state())
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", ticker.net_wm_state())
        with self.app.page_of("ticker"):
            wait_until(lambda: self.app.session.execute("return !!document.querySelector('.ticker-bar')"),
                       timeout=15, what="the ticker bar")
        before = ticker.geometry()
        x, y, width, height = before
        # the bar's left part, away from its hide button
        x11.drag((x + 12, y + height // 2), (-200, 150))
        after = self.settled_geometry(ticker, before)
        self.assertEqual(after, (x - 200, y + 150, width, height))
