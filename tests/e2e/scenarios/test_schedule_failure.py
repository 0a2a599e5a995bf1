"""A first start whose schedule source fails while the first-use agreement is still open: once
the user accepts, the warning of the failed load is there with its "重试" button, below the header,
and "重试" asks the source once more."""

import time
import unittest

from harness import current_scenario
from harness.app import App, wait_until
from harness.page import click_text, count, text_shown
from harness.servers import LoopbackServer, Route

WARNING_TITLE = "赛程数据加载失败"


class ScheduleFailure(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.source = cls.scenario.serve(LoopbackServer(fallback=Route(b"unavailable", "text/plain", status=503)))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=cls.source.url("/worldcup.json")))

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def test_01_the_warning_waits_for_the_accepted_agreement(self):
        wait_until(lambda: text_shown(self.app, "我已阅读并同意上述全部条款"), timeout=15, what="the agreement")
        # the scrolling box, padding and border included, stays within 52 % of the window's height
        box_height, window_height = self.app.session.execute(
            "return [document.querySelector('.agreement-box').getBoundingClientRect().height, innerHeight]")
        self.assertLessEqual(box_height, 0.52 * window_height)
        wait_until(lambda: self.source.requests, timeout=15, what="the first schedule request")
        time.sleep(3)
        self.assertTrue(click_text(self.app, "我已阅读并同意上述全部条款"))
        wait_until(lambda: click_text(self.app, "同意并进入"), what="the accept button")
        wait_until(lambda: count(self.app, ".app-layout") == 1, timeout=15, what="the layout")
        wait_until(lambda: text_shown(self.app, WARNING_TITLE), timeout=10, what="the schedule warning")
        self.assertEqual(count(self.app, ".ant-notification-notice"), 1)
        # inside the content area, clear of the header's clock, switches and window buttons
        notice_top, header_bottom = self.app.session.execute(
            "return [document.querySelector('.ant-notification-notice').getBoundingClientRect().top,"
            " document.querySelector('.app-header').getBoundingClientRect().bottom]")
        self.assertGreaterEqual(notice_top, header_bottom)

    def test_02_retry_asks_the_source_once_more(self):
        before = len(self.source.requests)
        self.assertTrue(click_text(self.app, "重试"))
        wait_until(lambda: len(self.source.requests) > before, timeout=15, what="the new request")
        # the failed reload shows the warning again; by then no further request went out
        wait_until(lambda: text_shown(self.app, WARNING_TITLE), timeout=15, what="the warning of the retry")
        time.sleep(2)
        self.assertEqual(len(self.source.requests), before + 1)
