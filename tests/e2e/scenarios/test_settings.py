"""The settings page in the real window: start with the system writes and removes the XDG autostart
entry, the reminder and its lead are stored and outlive the program, a football-data token is saved
into the keyring and backfills at once without ever reaching the page, console or log, a link with
the focus state lands on the token field, and a start by the autostart entry stays in the tray."""

import re
import shutil
import time
import unittest

from harness import current_scenario, tray, x11
from harness.app import App, wait_until
from harness.environment import BINARY
from harness.page import click_text, count, fill, pathname, text_shown
from harness.servers import football_data_server, schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
TOKEN = "e2e-fd-token-5f3a9c71"
MARKER = "********"
AGREEMENT_SECTION_TITLES = ["一、软件性质", "二、数据来源与时效", "三、禁止用途（重点）", "四、无博彩声明",
                            "五、AI 分析与生成内容免责", "六、直播与版权", "七、隐私与数据", "八、责任限制",
                            "九、未成年人", "十、协议的接受与变更"]

AUTOSTART_SWITCH = "button[aria-label='开机自启']"
REMINDER_SWITCH = "button[aria-label='开赛系统通知']"
LEAD_FIELD = "input[aria-label='提前提醒时间']"
TOKEN_FIELD = "input[aria-label='football-data API Token']"

TOASTS = "return [...document.querySelectorAll('.ant-message-notice-title')].map((e) => e.textContent)"

# Opens the settings page with the navigation state another page's link carries, as the router
# keeps it in the history entry.
LINK_TO_DATA_SOURCE = """
const idx = (history.state && history.state.idx) || 0;
history.pushState({usr: {focus: "dataSource"}, key: "e2e-link", idx: idx + 1}, "", "/settings");
dispatchEvent(new PopStateEvent("popstate", {state: history.state}));
"""

# The page scrolled down to the section, as far as it goes, with the whole section in view.
DATA_SOURCE_IN_VIEW = """
const content = document.querySelector(".app-content");
const box = content.getBoundingClientRect();
const section = document.getElementById("data-source").getBoundingClientRect();
return content.scrollTop > 0 && section.top >= box.top - 1 && section.bottom <= box.bottom + 1;
"""


class Settings(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.feed = cls.scenario.serve(football_data_server())
        cls.env = cls.scenario.app_env(schedule=schedule.url("/worldcup.json"), football_data=cls.feed.base)
        cls.autostart_dir = cls.scenario.home / ".config" / "autostart"
        cls.app = App(cls.scenario, cls.env)

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def restart(self, extra=None):
        self.app.stop()
        self.__class__.app = App(self.scenario, dict(self.env, **(extra or {})))

    def js(self, script, *args):
        return self.app.session.execute(script, *args)

    def open_settings(self):
        wait_until(lambda: click_text(self.app, "设置"), timeout=15, what="the sidebar")
        wait_until(lambda: text_shown(self.app, "当前版本 v0.1.4"), timeout=15, what="the settings page")

    def checked(self, selector):
        return self.js("return document.querySelector(arguments[0]).getAttribute('aria-checked') === 'true'", selector)

    def field(self, selector):
        return self.js("return document.querySelector(arguments[0]).value", selector)

    def wait_for_toast(self, pattern):
        return wait_until(lambda: next((t for t in self.js(TOASTS) if re.fullmatch(pattern, t)), None),
                          timeout=20, what=f"the toast {pattern}")

    def config(self, key):
        return self.app.invoke("get_config", {"key": key})

    def test_01_the_version_line_names_this_release(self):
        self.open_settings()
        self.assertEqual(pathname(self.app), "/settings")
        self.assertTrue(text_shown(self.app, "Ctrl + Alt + C"))

    def test_02_start_with_the_system_writes_and_removes_the_autostart_entry(self):
        entry = self.autostart_dir / "kick_desk.desktop"
        self.assertFalse(self.checked(AUTOSTART_SWITCH))
        self.js("document.querySelector(arguments[0]).click()", AUTOSTART_SWITCH)
        wait_until(lambda: self.checked(AUTOSTART_SWITCH), what="the switch to turn on")
        exec_line = r'Exec=env KICKDESK_STARTED_BY_SYSTEM=1 sh -c "exec \\"\\$0\\"" ' + f'"{BINARY}"'
        self.assertIn(f"\n{exec_line}\n", entry.read_text(encoding="utf-8"))
        self.assertTrue(self.app.invoke("autostart|is_enabled"))

        self.js("document.querySelector(arguments[0]).click()", AUTOSTART_SWITCH)
        wait_until(lambda: not self.checked(AUTOSTART_SWITCH), what="the switch to turn off")
        self.assertFalse(entry.exists())

    def test_03_an_entry_that_cannot_be_written_shows_the_error_and_keeps_the_switch(self):
        shutil.rmtree(self.autostart_dir, ignore_errors=True)
        self.autostart_dir.write_text("not a folder")
        try:
            self.js("document.querySelector(arguments[0]).click()", AUTOSTART_SWITCH)
            self.wait_for_toast(r"设置开机自启失败：cannot create .+")
            self.assertFalse(self.checked(AUTOSTART_SWITCH))
        finally:
            self.autostart_dir.unlink()

    def test_04_the_reminder_and_its_lead_are_stored(self):
        self.assertTrue(self.checked(REMINDER_SWITCH))
        self.assertEqual(self.field(LEAD_FIELD), "15")
        self.assertTrue(fill(self.app, LEAD_FIELD, "30"))
        wait_until(lambda: self.config("reminder_lead_minutes") == "30", what="the lead to be stored")
        self.js("document.querySelector(arguments[0]).click()", REMINDER_SWITCH)
        wait_until(lambda: self.config("reminder_enabled") == "false", what="the reminder to be stored")
        self.assertTrue(self.js("return document.querySelector(arguments[0]).disabled", LEAD_FIELD))

    def test_05_saving_a_token_backfills_from_football_data(self):
        self.assertEqual(self.field(TOKEN_FIELD), "")
        self.assertEqual(self.js("return document.querySelector(arguments[0]).type", TOKEN_FIELD), "password")
        requests_before = len(self.feed.requests)
        self.assertTrue(fill(self.app, TOKEN_FIELD, TOKEN))
        self.assertTrue(click_text(self.app, "保存"))
        self.wait_for_toast("已保存，正在联网回填赛果…")
        backfilled = self.wait_for_toast(r"已联网回填 \d+ 场赛果，预测可揭晓了")
        self.assertGreater(int(re.search(r"\d+", backfilled).group()), 0)
        sent = [r["headers"].get("X-Auth-Token") for r in self.feed.requests[requests_before:]]
        self.assertEqual(sent, [TOKEN])
        self.assertEqual(self.config("football_data_token"), MARKER)

    def test_06_the_about_page_shows_the_card_and_the_whole_agreement(self):
        self.assertTrue(click_text(self.app, "关于"))
        wait_until(lambda: pathname(self.app) == "/about", what="the about page")
        wait_until(lambda: text_shown(self.app, "独立第三方资讯工具"), timeout=15, what="the about card")
        self.assertFalse(text_shown(self.app, "一、软件性质"))
        self.js("document.querySelector('.about-collapse .ant-collapse-header').click()")
        wait_until(lambda: text_shown(self.app, "十、协议的接受与变更"), what="the agreement panel to open")
        for title in AGREEMENT_SECTION_TITLES:
            self.assertTrue(text_shown(self.app, title), title)
        self.assertTrue(text_shown(self.app, "v1.1（2026-06-14 生效）"))
        self.scenario.window_shot("about", MAIN_TITLE)

    def test_07_the_page_shows_only_the_marker_once_reopened(self):
        self.open_settings()
        wait_until(lambda: self.field(TOKEN_FIELD) == MARKER, what="the marker in the token field")
        self.assertNotIn(TOKEN, self.js("return document.documentElement.outerHTML"))
        self.assertNotIn(TOKEN, str(self.app.invoke("get_all_config")))

    def test_08_a_link_with_the_focus_state_lands_on_the_token_field(self):
        self.assertTrue(click_text(self.app, "今日概览"))
        wait_until(lambda: count(self.app, ".overview-page") == 1, timeout=15, what="the overview")
        self.js(LINK_TO_DATA_SOURCE)
        wait_until(lambda: self.js("return document.activeElement?.getAttribute('aria-label')")
                   == "football-data API Token", what="the token field to take the focus")
        wait_until(lambda: self.js(DATA_SOURCE_IN_VIEW), what="the data-source section at the top")

    def test_09_the_settings_outlive_the_program(self):
        self.restart()
        self.open_settings()
        wait_until(lambda: self.field(TOKEN_FIELD) == MARKER, what="the stored token's marker")
        self.assertFalse(self.checked(REMINDER_SWITCH))
        self.assertEqual(self.field(LEAD_FIELD), "30")
        self.scenario.window_shot("settings", MAIN_TITLE)

    def test_10_the_token_never_reaches_the_console_or_the_log(self):
        self.assertNotIn(TOKEN, self.app.output())
        self.assertNotIn(TOKEN, self.scenario.log_file.read_text(encoding="utf-8", errors="replace")
                         if self.scenario.log_file.exists() else "")

    def test_11_a_start_by_the_autostart_entry_stays_in_the_tray(self):
        def shown():
            return any(w.is_visible() for w in x11.windows(MAIN_TITLE))

        self.restart(extra={"KICKDESK_STARTED_BY_SYSTEM": "1"})
        def this_starts_icon():
            for registration in tray.registered_items():
                item = tray.TrayItem(registration)
                try:
                    if item.pid() == self.app.pid:
                        return item
                except Exception:  # an earlier start's icon, gone with its process
                    pass
            return None

        icon = wait_until(this_starts_icon, what="this start's tray icon")
        time.sleep(3)
        self.assertFalse(shown())
        icon.activate()
        wait_until(shown, what="the main window to show from the tray")
        wait_until(lambda: self.js("return !!document.querySelector('.app-layout')"), timeout=15,
                   what="the page in the window")


if __name__ == "__main__":
    unittest.main()
