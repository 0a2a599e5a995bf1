"""A second launch on the same data directory: it runs beside the first with its own window and
tray icon, and only its hot-key registration fails."""

import unittest

from harness import current_scenario, tray, x11
from harness.app import App, wait_until
from harness.servers import fixture_json, schedule_server

HOTKEY_WARNING = "注册全局热键失败（可能已被占用）: "
MATCHES = len(fixture_json("openfootball/worldcup-2026-pre-tournament.json")["matches"])


class SecondInstance(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scenario = current_scenario()
        cls.scenario = scenario
        schedule = scenario.serve(schedule_server("pre-tournament"))
        env = scenario.app_env(schedule=schedule.url("/worldcup.json"))
        cls.first = App(scenario, env, name="first")
        wait_until(lambda: len(cls.first.invoke("get_schedule")) == MATCHES, timeout=20,
                   what="the first instance's schedule")
        cls.second = App(scenario, env, name="second")
        for app in (cls.first, cls.second):
            app.record_events("tray-navigate")

    @classmethod
    def tearDownClass(cls):
        try:
            cls.second.stop()
        finally:
            cls.first.stop()

    def test_01_second_instance_logs_the_hot_key_warning(self):
        wait_until(lambda: HOTKEY_WARNING in self.second.output(), what="the warning on standard output")
        self.assertNotIn(HOTKEY_WARNING, self.first.output())
        self.assertIn(HOTKEY_WARNING, self.scenario.log_file.read_text())

    def test_02_both_answer_on_the_same_database(self):
        for app in (self.first, self.second):
            self.assertEqual(len(app.invoke("get_schedule")), MATCHES)
        self.first.invoke("add_favorite", {"code": "ARG"})
        self.assertEqual(self.second.invoke("get_favorites"), ["ARG"])

    def test_03_each_has_its_own_tray_icon_and_window(self):
        items = wait_until(lambda: len(tray.registered_items()) == 2 and tray.registered_items(),
                           what="two tray icons")
        self.assertEqual({tray.TrayItem(i).tooltip() for i in items}, {"踢讯 Kickdesk"})
        self.assertEqual(len(x11.windows("踢讯 Kickdesk")), 2)

    def test_04_hot_key_reaches_the_first_instance(self):
        x11.key("ctrl+alt+c")
        self.first.wait_for_event("tray-navigate", "/schedule")
        self.assertEqual(self.second.events("tray-navigate"), [])

    def test_05_each_quits_on_its_own(self):
        items = [tray.TrayItem(i) for i in tray.registered_items()]
        next(i for i in items if i.pid() == self.second.pid).choose("退出", ends_program=True)
        self.assertEqual(self.second.wait_for_exit(), 0)
        self.assertTrue(self.first.alive())
        self.assertEqual(len(self.first.invoke("get_schedule")), MATCHES)
