"""Secrets that older versions left in app.db: a football-data token in its row and an AI key in the
profile row, as a plain object and in the array form a faulty version wrote, the log not folded back
since those versions ended without closing the database. The program moves them to the keyring,
the feed request carries the moved token and the model request the moved key, and once the program
has quit through the tray no file of the data folder holds either secret."""

import json
import subprocess
import sys
import unittest

from harness import current_scenario, tray
from harness.app import App, wait_until
from harness.servers import ModelServer, football_data_server, schedule_server

TOKEN = "fd-e2e-token-31c7a9d2"
OBJECT_KEY = "sk-e2e-object-key-8d41f2"
ARRAY_KEY = "sk-e2e-array-key-0b7e55"

# Written as an older version did, by a process that ends without closing the database.
WRITE_OLDER_ROWS = """
import os, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode = WAL")
for key, value in zip(sys.argv[2::2], sys.argv[3::2]):
    db.execute("INSERT INTO app_config (key, value) VALUES (?1, ?2)"
               " ON CONFLICT(key) DO UPDATE SET value = excluded.value, deleted_at = NULL", (key, value))
db.commit()
os._exit(0)
"""


class PlainSecretsMoved(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.feed = cls.scenario.serve(football_data_server())
        cls.model = cls.scenario.serve(ModelServer())
        cls.env = cls.scenario.app_env(schedule=schedule.url("/worldcup.json"), football_data=cls.feed.base)
        cls.app = None

    @classmethod
    def tearDownClass(cls):
        if cls.app is not None:
            cls.app.stop()

    def start(self):
        self.feed_requests_before = len(self.feed.requests)
        type(self).app = App(self.scenario, self.env)
        wait_until(lambda: self.app.invoke("get_schedule"), timeout=30, what="the schedule")

    def quit_through_the_tray(self):
        items = wait_until(tray.registered_items, what="the tray icon")
        tray.TrayItem(items[0]).choose("退出", ends_program=True)
        self.assertEqual(self.app.wait_for_exit(), 0)
        wait_until(lambda: tray.registered_items() == [], what="the tray icon to go")
        self.app.stop()

    def write_older_rows(self, rows):
        args = [str(self.scenario.data_dir / "app.db")]
        for key, value in rows.items():
            args += [key, value]
        subprocess.run([sys.executable, "-c", WRITE_OLDER_ROWS, *args], check=True, timeout=20)

    def files_holding(self, secret):
        return sorted(str(path.relative_to(self.scenario.data_dir)) for path in self.scenario.data_dir.rglob("*")
                      if path.is_file() and secret.encode() in path.read_bytes())

    def assert_moved_and_used(self, key):
        wait_until(lambda: any(r["headers"].get("X-Auth-Token") == TOKEN
                               for r in self.feed.requests[self.feed_requests_before:]),
                   timeout=30, what="a feed request with the moved token")
        self.assertEqual(self.app.invoke("get_config", {"key": "football_data_token"}), "********")
        self.assertNotIn(key, self.app.invoke("get_config", {"key": "ai_profile"}))
        self.assertNotIn(key, json.dumps(self.app.invoke("get_all_config")))
        self.assertEqual(self.app.invoke("ai_ask", {"question": "两队近期状态如何？"}, timeout=60), "你好，我在听。")
        headers = {name.lower(): value for name, value in self.model.requests[-1]["headers"].items()}
        self.assertEqual(headers.get("authorization"), f"Bearer {key}")

    def assert_no_file_holds(self, *secrets):
        for secret in secrets:
            self.assertEqual(self.files_holding(secret), [], secret)

    def test_01_a_first_start_makes_the_database(self):
        self.start()
        self.quit_through_the_tray()

    def test_02_an_older_versions_plain_token_and_key_are_moved_and_leave_no_copy(self):
        self.write_older_rows({
            "football_data_token": TOKEN,
            "ai_profile": json.dumps({"provider": "openai", "baseUrl": self.model.url("/v1"),
                                      "model": "gpt-e2e", "apiKey": OBJECT_KEY}),
        })
        self.assertTrue(self.files_holding(TOKEN))
        self.start()
        self.assert_moved_and_used(OBJECT_KEY)
        self.quit_through_the_tray()
        self.assert_no_file_holds(TOKEN, OBJECT_KEY)

    def test_03_a_key_in_the_array_form_is_moved_and_leaves_no_copy(self):
        self.write_older_rows({
            "ai_profile": json.dumps(["openai", self.model.url("/v1"), "gpt-e2e", ARRAY_KEY]),
        })
        self.assertTrue(self.files_holding(ARRAY_KEY))
        self.start()
        self.assert_moved_and_used(ARRAY_KEY)
        self.quit_through_the_tray()
        self.assert_no_file_holds(TOKEN, OBJECT_KEY, ARRAY_KEY)

    def test_04_the_moved_secrets_still_work_after_a_restart(self):
        self.start()
        self.assert_moved_and_used(ARRAY_KEY)
        self.quit_through_the_tray()
        self.assert_no_file_holds(TOKEN, OBJECT_KEY, ARRAY_KEY)


if __name__ == "__main__":
    unittest.main()
