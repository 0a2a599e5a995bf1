"""A database left by a newer version of the program: start-up stops before any window or tray
icon, with the reason on standard error."""

import sqlite3
import subprocess
import threading
import time
import unittest

from harness import current_scenario, x11
from harness.environment import BINARY


class SchemaTooNew(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.data_dir.mkdir(parents=True)
        with sqlite3.connect(cls.scenario.data_dir / "app.db") as db:
            db.execute("PRAGMA user_version = 6")
        # Watch the screen while the program runs: its window must never show.
        cls.seen_windows = []
        process = subprocess.Popen([str(BINARY)], env=cls.scenario.app_env(),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        watcher = threading.Thread(target=cls.watch_windows, args=(process,))
        watcher.start()
        cls.stdout, cls.stderr = process.communicate(timeout=30)
        cls.returncode = process.returncode
        watcher.join()

    @classmethod
    def watch_windows(cls, process):
        while process.poll() is None:
            cls.seen_windows += [w for w in x11.windows("踢讯 Kickdesk") if w.is_visible()]
            time.sleep(0.02)

    def test_start_up_fails_with_the_version_text(self):
        self.assertNotEqual(self.returncode, 0)
        self.assertIn("数据库版本(6)高于应用支持的版本(5), 请升级应用", self.stderr)

    def test_no_window_and_no_tray_icon(self):
        self.assertEqual(self.seen_windows, [])
        self.assertEqual(self.scenario.desktop_events("tray-registered"), [])

    def test_the_database_is_left_as_it_was(self):
        with sqlite3.connect(self.scenario.data_dir / "app.db") as db:
            self.assertEqual(db.execute("PRAGMA user_version").fetchone()[0], 6)
            self.assertEqual(db.execute("SELECT count(*) FROM sqlite_master").fetchone()[0], 0)
