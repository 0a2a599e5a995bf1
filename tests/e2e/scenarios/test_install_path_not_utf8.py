"""The program run from a folder whose name is not UTF-8 text, as an archive unpacked with another
code page leaves it: start with the system is refused with the reason and the switch stays off,
and an entry left from before, which the desktop cannot start, does not read as on."""

import os
import shutil
import unittest

from harness import current_scenario
from harness.app import App, wait_until
from harness.environment import BINARY
from harness.page import click_text, text_shown
from harness.servers import schedule_server

AUTOSTART_SWITCH = "button[aria-label='开机自启']"
TOASTS = "return [...document.querySelectorAll('.ant-message-notice-title')].map((e) => e.textContent)"
REASON = "踢讯所在的路径含有桌面无法识别的字符（须为 UTF-8 编码）；请将踢讯移到名称为正常文字的文件夹后再开启"
# "café" in Latin-1 and "球" in GBK.
FOLDER = os.fsdecode(b"caf\xe9 \xc7\xf2")


class InstallPathNotUtf8(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.executable = cls.scenario.root / FOLDER / "kick_desk"
        cls.executable.parent.mkdir(parents=True)
        shutil.copy2(BINARY, cls.executable)
        cls.entry = cls.scenario.home / ".config" / "autostart" / "kick_desk.desktop"
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")),
                      binary=cls.executable)

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def js(self, script, *args):
        return self.app.session.execute(script, *args)

    def switch_on(self):
        return self.js("return document.querySelector(arguments[0]).getAttribute('aria-checked') === 'true'",
                       AUTOSTART_SWITCH)

    def open_settings(self):
        self.app.session.navigate("kickdesk://app/overview")
        wait_until(lambda: click_text(self.app, "设置"), timeout=15, what="the sidebar")
        wait_until(lambda: text_shown(self.app, "当前版本 v0.1.4"), timeout=15, what="the settings page")

    def test_01_start_with_the_system_is_refused_with_the_reason_and_the_switch_stays_off(self):
        self.open_settings()
        self.assertFalse(self.switch_on())
        self.js("document.querySelector(arguments[0]).click()", AUTOSTART_SWITCH)
        wait_until(lambda: f"设置开机自启失败：{REASON}" in self.js(TOASTS), timeout=20, what="the refusal's toast")
        self.assertFalse(self.switch_on())
        self.assertFalse(self.entry.exists())
        self.assertEqual(self.app.rejection("autostart|enable"), REASON)
        self.assertFalse(self.app.invoke("autostart|is_enabled"))

    def test_02_an_entry_the_desktop_cannot_start_reads_as_off(self):
        # What an earlier build wrote for this folder: its command is not UTF-8, so the desktop
        # finds none.
        self.entry.parent.mkdir(parents=True, exist_ok=True)
        self.entry.write_bytes(b'[Desktop Entry]\nType=Application\nName=\xe8\xb8\xa2\xe8\xae\xaf Kickdesk\n'
                               b'Exec=env KICKDESK_STARTED_BY_SYSTEM=1 sh -c "exec \\\\"\\\\$0\\\\"" "'
                               + os.fsencode(self.executable) + b'"\nTerminal=false\n')
        self.assertFalse(self.app.invoke("autostart|is_enabled"))
        self.open_settings()
        self.assertFalse(self.switch_on())
        self.assertTrue(self.app.alive())
