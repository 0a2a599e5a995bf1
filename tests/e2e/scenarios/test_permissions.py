"""The permission tables of the two windows, the opener's schemes, and pages of other origins."""

import time
import unittest

from harness import current_scenario
from harness.app import App, wait_until
from harness.servers import LoopbackServer, Route, schedule_server

PROBE = b"<!doctype html><title>probe</title><p>another origin</p>"


class Permissions(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scenario = current_scenario()
        cls.scenario = scenario
        cls.other_origin = scenario.serve(LoopbackServer({"/probe.html": Route(PROBE, "text/html")}))
        schedule = scenario.serve(schedule_server("pre-tournament"))
        cls.app = App(scenario, scenario.app_env(schedule=schedule.url("/worldcup.json")))
        cls.main_handle = cls.app.session.window_handle()

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def on_ticker(self):
        """Switches the driver to the ticker's page, creating the ticker when needed."""
        if self.app.invoke("toggle_ticker") is False:
            self.app.invoke("toggle_ticker")
        handle = wait_until(lambda: [h for h in self.app.session.window_handles() if h != self.main_handle],
                            what="the ticker's page")[0]
        self.app.session.switch_to_window(handle)
        wait_until(lambda: self.app.session.execute("return typeof window.__KICKDESK__ === 'object'"),
                   what="the bridge in the ticker")

    def tearDown(self):
        self.app.session.switch_to_window(self.main_handle)

    def test_main_window_is_refused_the_ticker_operations(self):
        for operation in ("show", "set_focus", "unminimize", "set_size", "set_always_on_top"):
            with self.subTest(operation):
                self.assertEqual(self.app.rejection(f"window|{operation}"),
                                 f"window.{operation} not allowed on window main")

    def test_ticker_is_refused_the_main_window_operations(self):
        self.on_ticker()
        self.assertEqual(self.app.session.execute("return window.__KICKDESK__.label"), "ticker")
        for operation in ("window|minimize", "window|maximize", "process|exit", "opener|open_url",
                          "notification|notify", "updater|check", "autostart|enable"):
            with self.subTest(operation):
                group, name = operation.split("|")
                self.assertEqual(self.app.rejection(operation, {"url": "https://example.org", "code": 0}),
                                 f"{group}.{name} not allowed on window ticker")
        # the program's own commands are open to both windows
        self.assertIn("live", self.app.invoke("get_overview"))

    def test_open_url_takes_only_the_four_schemes(self):
        for url in ("file:///etc/passwd", "javascript:alert(1)", "kickdesk://app/index.html", "ftp://127.0.0.1/"):
            with self.subTest(url):
                self.assertIn("not allowed", str(self.app.rejection("opener|open_url", {"url": url})))

    def test_notifications_reach_the_desktop(self):
        self.assertTrue(self.app.invoke("notification|is_permission_granted"))
        self.app.invoke("notification|notify", {"title": "开赛提醒", "body": "e2e"})
        entries = wait_until(lambda: self.scenario.desktop_events("notification"), what="the notification")
        self.assertEqual([(e["summary"], e["body"]) for e in entries], [("开赛提醒", "e2e")])

    def test_pages_of_another_origin_are_not_loaded(self):
        probe = self.other_origin.url("/probe.html")
        page = self.app.session.current_url()
        try:
            self.app.session.navigate(probe, timeout=10)
        except Exception:
            pass  # a refused navigation may be reported as a failed one
        self.app.session.execute(
            "const f = document.createElement('iframe'); f.src = arguments[0]; document.body.appendChild(f);", probe)
        time.sleep(1)
        self.assertEqual(self.app.session.current_url(), page)
        self.assertEqual(self.other_origin.paths(), [])
        self.assertEqual(self.app.session.execute("return typeof window.__KICKDESK__"), "object")
