"""A desktop whose libcurl.so.4 cannot be loaded (an empty file first in the loader's way): the
schedule warning and the warning of its retry, a manual update check, the AI test and the score
backfill all say so in one text, the log keeps the loader's reason, and no server is asked."""

import unittest

from harness import current_scenario
from harness.app import App, wait_until
from harness.page import click_text, text_of, text_shown
from harness.servers import LoopbackServer, ModelServer, football_data_server, schedule_server
from harness.updates import MANIFEST_PATH

CLIENT_TEXT = "初始化 HTTP 客户端失败: 网络库 libcurl 无法使用"
CLIENT_FAILURE = {"code": "INTERNAL", "message": CLIENT_TEXT}
WARNING_TITLE = "赛程数据加载失败"
TOASTS = "return [...document.querySelectorAll('.ant-message-notice-title')].map((e) => e.textContent)"


class UnloadableNetworkLibrary(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        libraries = cls.scenario.root / "libraries"
        libraries.mkdir()
        (libraries / "libcurl.so.4").write_bytes(b"")
        cls.servers = [cls.scenario.serve(server) for server in
                       (schedule_server(), football_data_server(), LoopbackServer(), ModelServer())]
        schedule, football_data, update, cls.model = cls.servers
        env = cls.scenario.app_env(schedule=schedule.url("/worldcup.json"), football_data=football_data.base,
                                   update=update.url(MANIFEST_PATH), extra={"FOOTBALL_DATA_TOKEN": "e2e-token"})
        env["LD_LIBRARY_PATH"] = ":".join(filter(None, [str(libraries), env.get("LD_LIBRARY_PATH")]))
        cls.app = App(cls.scenario, env)

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def test_01_the_schedule_warning_names_the_client_failure(self):
        wait_until(lambda: text_shown(self.app, WARNING_TITLE), timeout=15, what="the schedule warning")
        self.assertIn(CLIENT_TEXT, text_of(self.app, ".ant-notification-notice-description"))

    def test_02_a_schedule_reload_answers_null_and_its_warning_names_it(self):
        self.app.record_events("schedule-error")
        self.assertIsNone(self.app.invoke("reload_schedule"))
        self.app.wait_for_event("schedule-error", CLIENT_TEXT)

    def test_03_a_manual_update_check_says_it(self):
        wait_until(lambda: click_text(self.app, "设置"), timeout=15, what="the settings entry")
        wait_until(lambda: click_text(self.app, "检查更新"), timeout=15, what="the update check button")
        wait_until(lambda: f"检查更新失败: {CLIENT_TEXT}" in self.app.session.execute(TOASTS), timeout=15,
                   what="the update check's toast")

    def test_04_the_ai_test_and_the_score_backfill_say_it(self):
        profile = {"provider": "openai_compatible", "baseUrl": self.model.url("/v1"), "model": "fake-model",
                   "apiKey": "sk-e2e-unloadable"}
        self.assertEqual(self.app.rejection("test_ai_config", {"input": profile}), CLIENT_FAILURE)
        self.assertEqual(self.app.rejection("backfill_scores"), CLIENT_FAILURE)

    def test_05_the_log_keeps_the_loaders_reason_and_no_server_was_asked(self):
        lines = self.scenario.log_file.read_text(encoding="utf-8").splitlines()
        reasons = [line for line in lines if "初始化 HTTP 客户端失败: the network library could not be loaded: " in line]
        self.assertTrue(reasons, lines)
        self.assertTrue(all(line.endswith("libcurl.so.4: file too short") for line in reasons), reasons)
        for server in self.servers:
            self.assertEqual(server.paths(), [])
