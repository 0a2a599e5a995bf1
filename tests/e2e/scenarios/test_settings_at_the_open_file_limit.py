"""A user accepts the first-use agreement and keeps it across a restart; later the program runs
out of file descriptors for a while. The page loaded then cannot read settings.json: it says so on
its console and asks for the agreement, and the file stays where it is, whole. Once descriptors are
free again the next page load reads the agreement back, and so does the next start."""

import os
import resource
import unittest

from harness import current_scenario
from harness.app import App, console_problems, wait_until
from harness.page import click_text, count, text_shown
from harness.servers import schedule_server

AGREEMENT_HEADING = "用户协议与免责声明"


def lowest_free_descriptor(pid):
    used = {int(name) for name in os.listdir(f"/proc/{pid}/fd")}
    return next(fd for fd in range(len(used) + 1) if fd not in used)


class SettingsAtTheOpenFileLimit(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.env = cls.scenario.app_env(schedule=cls.schedule.url("/worldcup.json"))
        cls.settings = cls.scenario.data_dir / "settings.json"
        cls.aside = cls.scenario.data_dir / "settings.json.corrupt"
        cls.app = App(cls.scenario, cls.env)

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def restart(self):
        self.app.stop()
        self.__class__.app = App(self.scenario, self.env)

    def wait_for_overview(self):
        wait_until(lambda: count(self.app, ".overview-page") == 1, timeout=20, what="the overview")
        self.assertFalse(text_shown(self.app, AGREEMENT_HEADING))

    def load_page(self):
        self.app.session.navigate("kickdesk://app/overview")
        wait_until(lambda: self.app.session.execute("return typeof window.__KICKDESK__ === 'object'"),
                   timeout=15, what="the bridge in the reloaded page")

    def test_01_the_agreement_accepted_is_kept_across_a_restart(self):
        wait_until(lambda: text_shown(self.app, AGREEMENT_HEADING), timeout=15, what="the first-use agreement")
        self.assertTrue(click_text(self.app, "我已阅读并同意上述全部条款"))
        wait_until(lambda: click_text(self.app, "同意并进入"), what="the accept button")
        self.wait_for_overview()
        self.restart()
        self.wait_for_overview()
        wait_until(lambda: len(self.app.invoke("get_schedule")) > 0, timeout=20, what="the schedule to load")

    def test_02_a_page_loaded_at_the_open_file_limit_leaves_the_settings_file_whole(self):
        kept = self.settings.read_bytes()
        pid = self.app.pid
        old_limit = resource.prlimit(pid, resource.RLIMIT_NOFILE)
        reached = lowest_free_descriptor(pid)
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (reached, old_limit[1]))
        print(f"open-file limit of the program lowered from {old_limit[0]} to {reached}, its lowest free descriptor")
        try:
            self.load_page()
            wait_until(lambda: text_shown(self.app, AGREEMENT_HEADING), timeout=15,
                       what="the agreement, as the agreement could not be read")
        finally:
            resource.prlimit(pid, resource.RLIMIT_NOFILE, old_limit)
        self.assertEqual(self.settings.read_bytes(), kept)
        self.assertFalse(self.aside.exists())
        self.assertNotIn("内容无法读取", self.scenario.log_file.read_text(encoding="utf-8"))
        problems = console_problems(self.app.output())
        self.assertTrue(problems, "the failure reached the console")
        for line in problems:
            self.assertIn("读取协议同意状态失败:", line)
            self.assertIn("Too many open files", line)

    def test_03_once_descriptors_are_free_the_next_page_load_reads_the_agreement_again(self):
        problems = console_problems(self.app.output())
        self.load_page()
        self.wait_for_overview()
        self.assertEqual(console_problems(self.app.output()), problems, "no new console problem")
        # The page's failure above is the one this scenario brought about; the next start writes a
        # record of its own, which the check at the end reads.
        self.app.stop(check_console=False)
        self.__class__.app = App(self.scenario, self.env, name="next-start")
        self.wait_for_overview()
        self.assertFalse(self.aside.exists())
