"""The update flow as a user meets it: the silent check after start, the manual check on the
settings page, the dialog with a found release, a tampered package refused, a download with its
progress that cannot be closed, and the restart into the installed build.

The program runs from a copy of build/kick_desk that trusts a test key; the release it installs is
that copy with a few bytes appended, so the installed build is a real program that must start."""

import hashlib
import os
import time
import unittest

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.environment import BINARY
from harness.page import click_text, count, text_of, text_shown
from harness.servers import LoopbackServer, Route, schedule_server
from harness.updates import MANIFEST_PATH, make_key_pair, manifest, sign, with_update_key

MAIN_TITLE = "踢讯 Kickdesk"
PACKAGE = "application/octet-stream"

UPDATE_DIALOG_OPEN = """
return [...document.querySelectorAll(".ant-modal")].some((m) =>
  m.querySelector(".ant-modal-title")?.textContent === "软件更新" && m.offsetParent !== null);
"""
TOASTS = "return [...document.querySelectorAll('.ant-message-notice-title')].map((e) => e.textContent)"
BYTE_LINE = "return document.querySelector('.update-bytes')?.textContent ?? null"
PROGRESS = "return document.querySelector('.ant-progress')?.getAttribute('aria-valuenow') ?? null"
NOTICE_TITLES = "return [...document.querySelectorAll('.ant-notification-notice-title')].map((e) => e.textContent)"


def format_bytes(n):
    """The byte line's form of a count."""
    if n < 1024:
        return f"{n} B"
    if n < 1_048_576:
        return f"{n / 1024:.1f} KB"
    return f"{n / 1_048_576:.1f} MB"


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


class UpdateFlow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scenario = current_scenario()
        cls.scenario = scenario
        scenario.accept_agreement()
        keys = scenario.root / "keys"
        keys.mkdir()
        public, secret = make_key_pair(keys, "test")

        cls.executable = scenario.root / "bin" / "kick_desk"
        cls.executable.parent.mkdir()
        with_update_key(BINARY, cls.executable, public)
        cls.original = digest(cls.executable)

        packages = scenario.root / "packages"
        packages.mkdir()
        release = packages / "kick_desk-0.2.0"
        release.write_bytes(cls.executable.read_bytes() + b"\0kickdesk 0.2.0 e2e build\0")
        cls.release = release.read_bytes()
        cls.signature = sign(secret, release)
        tampered = cls.release[:-8] + b"tampered"

        cls.host = scenario.serve(LoopbackServer({
            "/packages/tampered": Route(tampered, PACKAGE),
            # a third arrives at once, the rest only when the test lets it
            "/packages/good": Route(cls.release, PACKAGE, hold_after=len(cls.release) // 3),
        }))
        cls.offer("0.1.4", "good")
        # a schedule as a user's start loads it, so the pages show no failed load
        schedule = scenario.serve(schedule_server("group-stage"))
        cls.env = scenario.app_env(schedule=schedule.url("/worldcup.json"), update=cls.host.url(MANIFEST_PATH))
        cls.start()

    @classmethod
    def tearDownClass(cls):
        cls.host.routes["/packages/good"].release()
        cls.app.stop()

    @classmethod
    def start(cls):
        cls.app = App(cls.scenario, cls.env, binary=cls.executable)
        cls.ready_at = time.monotonic()

    @classmethod
    def offer(cls, version, package):
        cls.host.routes[MANIFEST_PATH] = Route(manifest(version, cls.host.url(f"/packages/{package}"), cls.signature))

    def js(self, script, *args):
        return self.app.session.execute(script, *args)

    def manifest_requests(self):
        return [r for r in self.host.requests if r["path"] == MANIFEST_PATH]

    def dialog_open(self):
        return self.js(UPDATE_DIALOG_OPEN)

    def click(self, text):
        wait_until(lambda: click_text(self.app, text), timeout=15, what=f"{text!r} to click")

    def check_from_settings(self):
        self.click("设置")
        wait_until(lambda: text_shown(self.app, "当前版本 v0.1.4"), timeout=15, what="the settings page")
        self.click("检查更新")

    def assert_untouched(self):
        self.assertEqual(digest(self.executable), self.original)
        self.assertEqual(sorted(p.name for p in self.executable.parent.iterdir()), ["kick_desk"])

    def test_01_the_silent_check_after_start_finds_nothing_and_says_nothing(self):
        wait_until(self.manifest_requests, timeout=20, what="the silent check")
        time.sleep(1)
        self.assertFalse(self.dialog_open())
        self.assertEqual(self.js(TOASTS), [])

    def test_02_a_manual_check_says_this_build_is_current(self):
        self.check_from_settings()
        wait_until(lambda: "当前已是最新版本" in self.js(TOASTS), what="the up-to-date toast")
        self.assertFalse(self.dialog_open())

    def test_03_a_newer_release_opens_the_dialog_five_seconds_after_start(self):
        self.offer("0.2.0", "tampered")
        self.app.stop()
        self.host.requests.clear()
        self.start()
        wait_until(self.dialog_open, timeout=20, what="the update dialog")
        self.assertGreaterEqual(self.manifest_requests()[0]["at"] - self.ready_at, 4.0)
        body = text_of(self.app, ".update-body")
        self.assertIn("新版本：0.2.0", body)
        self.assertIn("更新日志：测试更新", body)
        self.assertTrue(text_shown(self.app, "稍后"))

    def test_04_a_tampered_package_shows_the_failure_and_installs_nothing(self):
        self.click("安装更新")
        wait_until(lambda: self.js("return document.querySelector('.ant-modal-confirm-title')?.textContent") == "更新失败",
                   timeout=20, what="the failure dialog")
        # the user reads why in the program's language; the log keeps the technical reason
        reason = self.js("return document.querySelector('.ant-modal-confirm-content').textContent")
        self.assertEqual(reason, "更新包未通过签名校验，已停止安装")
        self.assertIn("更新包未通过签名校验，已停止安装: the update was not installed: "
                      "the package does not match its signature",
                      self.scenario.log_file.read_text(encoding="utf-8"))
        self.assert_untouched()
        self.click("知道了")
        wait_until(lambda: text_shown(self.app, "安装更新"), what="the dialog back on the release")
        self.click("稍后")
        wait_until(lambda: not self.dialog_open(), what="the dialog to close")

    def test_05_the_download_shows_its_progress_and_the_dialog_stays_open(self):
        self.offer("0.2.0", "good")
        self.check_from_settings()
        wait_until(self.dialog_open, timeout=20, what="the update dialog")
        self.click("安装更新")
        held = len(self.release) // 3
        line = f"{format_bytes(held)} / {format_bytes(len(self.release))}"
        wait_until(lambda: self.js(BYTE_LINE) == line, timeout=20, what=f"the byte line {line}")
        self.assertIn("正在下载更新...", text_of(self.app, ".update-progress"))
        self.assertEqual(self.js(PROGRESS), str(round(held * 100 / len(self.release))))
        self.assertEqual(count(self.app, ".ant-modal-close"), 0)
        self.assertFalse(text_shown(self.app, "稍后"))

        x, y, _, height = x11.window(MAIN_TITLE).geometry()
        x11.click((x + 300, y + height - 40))
        x11.key("Escape")
        time.sleep(0.5)
        self.assertTrue(self.dialog_open())
        # the shot shows the dialog alone: no notice of a failed schedule load beside it
        self.assertEqual(self.js(NOTICE_TITLES), [])
        self.scenario.window_shot("update-download", MAIN_TITLE)

        self.host.routes["/packages/good"].release()
        wait_until(lambda: "下载完成，重启应用以完成更新" in (text_of(self.app, ".update-done") or ""), timeout=30,
                   what="the download to end")
        self.assertEqual(self.executable.read_bytes(), self.release)

    def test_06_restart_runs_the_installed_build_which_shows_its_window(self):
        self.offer("0.1.4", "good")
        pid = self.app.pid
        self.assertTrue(os.readlink(f"/proc/{pid}/exe").endswith(" (deleted)"))
        # the program ends under the click, so it runs after the script has answered
        self.js("""
          const button = [...document.querySelectorAll("button")].find((b) => b.textContent === "重启应用");
          setTimeout(() => button.click(), 100);""")

        # the same process, now running the installed file
        wait_until(lambda: os.readlink(f"/proc/{pid}/exe") == str(self.executable), timeout=30,
                   what="the process to run the installed build")
        # WebKitWebDriver ends the program soon after its automation peer went away with the old
        # image, so the shown window, not the process living on, is what proves the restart
        wait_until(lambda: any(w.is_visible() for w in x11.windows(MAIN_TITLE)), timeout=30,
                   what="the installed build's window")
        self.assertEqual(self.executable.read_bytes(), self.release)
