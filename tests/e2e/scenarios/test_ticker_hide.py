"""The ticker stays hidden once the user hid it, also within the first seconds after its page
loaded: by the ticker toggle right after the window was created, by its own × button right
after its page was reloaded, and whenever its page's requests to show it at load arrive after the
hide. Toggles in quick succession end in the state last asked for."""

import time
import unittest

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.servers import schedule_server

TICKER_TITLE = "踢讯 · 悬浮比分条"

# The request the ticker's page makes to show its window at load, failures ignored as there.
PAGE_SHOW_REQUEST = """
const done = arguments[0];
window.__KICKDESK__.invoke("window|show", {}).then(() => done("shown"), () => done("refused"));
"""


class TickerHide(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def ticker(self):
        return x11.window(TICKER_TITLE)

    def assert_stays_hidden(self):
        wait_until(lambda: not self.ticker().is_visible(), what="the ticker to hide")
        time.sleep(7)
        self.assertFalse(self.ticker().is_visible())

    def test_01_toggled_off_a_second_after_it_opened(self):
        self.assertTrue(self.app.invoke("toggle_ticker"))
        wait_until(lambda: x11.windows(TICKER_TITLE) and self.ticker().is_visible(), what="the ticker to show")
        time.sleep(1)
        self.assertFalse(self.app.invoke("toggle_ticker"))
        self.assert_stays_hidden()

    def test_02_closed_by_its_button_a_second_after_its_page_reloaded(self):
        self.assertTrue(self.app.invoke("toggle_ticker"))
        wait_until(self.ticker().is_visible, what="the ticker to show again")
        with self.app.page_of("ticker"):
            self.app.session.execute("window.location.reload()")
            wait_until(lambda: self.app.session.execute("return !!document.querySelector('.ticker-hide')"),
                       timeout=15, what="the reloaded ticker bar")
            time.sleep(1)
            self.app.session.execute("document.querySelector('.ticker-hide').click()")
        self.assert_stays_hidden()

    def test_03_its_pages_show_request_arriving_after_the_hide_leaves_it_hidden(self):
        tries, came_back = 5, 0
        for _ in range(tries):
            if self.ticker().is_visible():
                self.assertFalse(self.app.invoke("toggle_ticker"))
            self.assertTrue(self.app.invoke("toggle_ticker"), "a show the user asks for")
            wait_until(self.ticker().is_visible, what="the ticker to show")
            self.assertFalse(self.app.invoke("toggle_ticker"))
            wait_until(lambda: not self.ticker().is_visible(), what="the ticker to hide")
            with self.app.page_of("ticker"):
                self.app.session.execute_async(PAGE_SHOW_REQUEST, timeout=10)
            time.sleep(1)
            came_back += self.ticker().is_visible()
        print(f"the ticker came back after its hide in {came_back} of {tries} tries")
        self.assertEqual(came_back, 0)

    def test_04_quick_toggles_after_a_page_load_end_in_the_state_last_asked_for(self):
        for answers in ([False, True, False], [False, True, False, True]):
            with self.subTest(answers=answers):
                if not self.ticker().is_visible():
                    self.assertTrue(self.app.invoke("toggle_ticker"))
                wait_until(self.ticker().is_visible, what="the ticker to show")
                with self.app.page_of("ticker"):
                    self.app.session.execute("window.location.reload()")
                self.assertEqual([self.app.invoke("toggle_ticker") for _ in answers], answers)
                time.sleep(7)
                self.assertEqual(self.ticker().is_visible(), answers[-1])
