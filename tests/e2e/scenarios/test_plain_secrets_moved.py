"""Secrets that older versions left in app.db: a football-data token in its row and an AI key in the
profile row, as a plain object and in the array form a faulty version wrote, the log not folded back
since those versions ended without closing the database. The program moves them to the keyring,
the feed request carries the moved token and the model request the moved key, and once the program
has quit through the tray no file of the data folder holds either secret.

Those versions ran with SQLite's secure_delete off, so every value a secret had before (overwritten,
cleared, or on pages a growing and shrinking table split and freed) stayed readable in app.db or in
its log: once the program has moved the latest values, none of the earlier ones is left either,
whether the older version's log was folded back into app.db or left beside it."""

import json
import unittest

from harness import current_scenario, older_versions, tray
from harness.app import App, wait_until
from harness.older_versions import MovedSecretChecks
from harness.servers import ModelServer, football_data_server, schedule_server

TOKEN = "fd-e2e-token-31c7a9d2"
OBJECT_KEY = "sk-e2e-object-key-8d41f2"
ARRAY_KEY = "sk-e2e-array-key-0b7e55"


class PlainSecretsMoved(MovedSecretChecks, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.feed = cls.scenario.serve(football_data_server())
        cls.model = cls.scenario.serve(ModelServer())
        cls.env = cls.scenario.app_env(schedule=schedule.url("/worldcup.json"), football_data=cls.feed.base)
        cls.database = cls.scenario.data_dir / "app.db"
        cls.app = None

    @classmethod
    def tearDownClass(cls):
        if cls.app is not None:
            cls.app.stop()

    def start(self):
        self.feed_requests_before = len(self.feed.requests)
        type(self).app = App(self.scenario, self.env)
        wait_until(lambda: self.app.invoke("get_schedule"), timeout=30, what="the schedule")

    def assert_used(self, token, key):
        self.assert_moved_and_used(self.app, token, key, self.feed_requests_before)

    def assert_the_history_leaves_no_copy(self, fold, left_in):
        tokens, keys, steps = older_versions.history(self.model.url("/v1"), "hist")
        older_versions.write(self.database, steps, fold=fold)
        earlier = {value: files for value in tokens[:-1] + keys[:-1] if (files := self.files_holding(value))}
        self.assertTrue(any(left_in in files for files in earlier.values()),
                        f"no earlier value left in {left_in}: {earlier}")
        self.start()
        self.assert_used(tokens[-1], keys[-1])
        tray.quit_through_the_menu(self.app)
        self.assert_no_file_holds(*tokens, *keys)

    def test_01_a_first_start_makes_the_database(self):
        self.start()
        tray.quit_through_the_menu(self.app)

    def test_02_an_older_versions_plain_token_and_key_are_moved_and_leave_no_copy(self):
        older_versions.write_rows(self.database, {
            "football_data_token": TOKEN,
            "ai_profile": json.dumps({"provider": "openai", "baseUrl": self.model.url("/v1"),
                                      "model": "gpt-e2e", "apiKey": OBJECT_KEY}),
        })
        self.assertTrue(self.files_holding(TOKEN))
        self.start()
        self.assert_used(TOKEN, OBJECT_KEY)
        tray.quit_through_the_menu(self.app)
        self.assert_no_file_holds(TOKEN, OBJECT_KEY)

    def test_03_a_key_in_the_array_form_is_moved_and_leaves_no_copy(self):
        older_versions.write_rows(self.database, {
            "ai_profile": json.dumps(["openai", self.model.url("/v1"), "gpt-e2e", ARRAY_KEY]),
        })
        self.assertTrue(self.files_holding(ARRAY_KEY))
        self.start()
        self.assert_used(TOKEN, ARRAY_KEY)
        tray.quit_through_the_menu(self.app)
        self.assert_no_file_holds(TOKEN, OBJECT_KEY, ARRAY_KEY)

    def test_04_the_moved_secrets_still_work_after_a_restart(self):
        self.start()
        self.assert_used(TOKEN, ARRAY_KEY)
        tray.quit_through_the_menu(self.app)
        self.assert_no_file_holds(TOKEN, OBJECT_KEY, ARRAY_KEY)

    def test_05_earlier_values_an_older_version_folded_into_the_database_leave_no_copy(self):
        self.assert_the_history_leaves_no_copy(fold=True, left_in="app.db")

    def test_06_earlier_values_an_older_version_left_in_its_log_leave_no_copy(self):
        self.assert_the_history_leaves_no_copy(fold=False, left_in="app.db-wal")


if __name__ == "__main__":
    unittest.main()
