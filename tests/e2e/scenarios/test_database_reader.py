"""Another process reading app.db while the program starts: a backup tool or a database browser
holding a read transaction on a log that a program killed after a write (or ended by a logout)
left behind. The window's first answers and its saved picks come at once, as do those of a second
instance started beside it, however long the reader holds on. The secrets an older version left
are moved to the keyring and used all the same; what the reader keeps of them in the log, and the
earlier values they had, are gone once the reader has let go and the program has quit, be it the
program that moved them or the next one."""

import subprocess
import sys
import time
import unittest
from datetime import datetime, timezone

from harness import current_scenario, older_versions, tray
from harness.app import App, Rejected, wait_until
from harness.older_versions import MovedSecretChecks
from harness.servers import LoopbackServer, ModelServer, Route, football_data_document, schedule_server

# A day of the group stage, with most matches still to be picked
CLOCK = "@2026-06-20 12:00:00"
CLOCK_INSTANT = datetime(2026, 6, 20, 12, tzinfo=timezone.utc)
# SQLite's busy timeout is 5 s: an answer that waited on the reader comes later than this
PROMPT_S = 2.0

READER = """
import os, sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN")
db.execute("SELECT count(*) FROM app_config").fetchone()
print("reading", flush=True)
sys.stdin.readline()
os._exit(0)
"""


def kickoff(moment):
    return datetime.fromisoformat(moment.replace("Z", "+00:00"))


def football_data_at_the_clock():
    """football-data as it answered at the clock: the matches played by then, so the ones still to
    come can be picked after the token has been used."""
    document = football_data_document()
    document["matches"] = [m for m in document["matches"] if kickoff(m["utcDate"]) < CLOCK_INSTANT]
    return LoopbackServer(fallback=Route(document))


class Reader:
    """A process holding one read transaction on app.db from start() to stop(); it then ends without
    closing the database, so its own close folds nothing back either."""

    def __init__(self, database):
        self.database = database
        self.process = None

    def start(self):
        self.process = subprocess.Popen([sys.executable, "-c", READER, str(self.database)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "reading":
            self.stop()
            raise AssertionError("the reader did not begin its transaction")
        return self

    def stop(self):
        if self.process is None or self.process.poll() is not None:
            return
        self.process.stdin.close()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class DatabaseReader(MovedSecretChecks, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.feed = cls.scenario.serve(football_data_at_the_clock())
        cls.model = cls.scenario.serve(ModelServer())
        cls.env = cls.scenario.app_env(schedule=schedule.url("/worldcup.json"), football_data=cls.feed.base,
                                       extra={"KICKDESK_E2E_FAKETIME": CLOCK, "TZ": "UTC"})
        cls.database = cls.scenario.data_dir / "app.db"
        cls.pick_match = None

    def start(self, name="app"):
        app = App(self.scenario, self.env, name=name)
        self.addCleanup(app.stop)
        return app

    def leave_a_log(self):
        """What a program ended right after a write (killed, or by a logout's SIGTERM) leaves: an
        ordinary setting written, the database not closed, its log not folded back."""
        older_versions.write_rows(self.database, {"theme": "light"})
        self.assertGreater((self.scenario.data_dir / "app.db-wal").stat().st_size, 0)

    def reading(self):
        """A reader holding its transaction on the log a killed program left behind."""
        self.leave_a_log()
        reader = Reader(self.database).start()
        self.addCleanup(reader.stop)
        return reader

    def older_secrets(self, label):
        """An older version's history of the token and the profile's key, left in its log; answers
        every value each had, the latest last."""
        tokens, keys, steps = older_versions.history(self.model.url("/v1"), label)
        older_versions.write(self.database, steps)
        return tokens, keys

    def answer_times(self, calls):
        """Seconds from now to each answer of the calls, made one after the other: (label, app,
        command, arguments) each; a refused call's entry tells when it was refused and why."""
        began = time.monotonic()
        times = {}
        for label, app, command, args in calls:
            try:
                app.invoke(command, args)
                times[label] = round(time.monotonic() - began, 2)
            except Rejected as refused:
                times[label] = f"refused after {time.monotonic() - began:.2f} s: {refused.payload!r}"
        return times

    def first_answers(self, app, pick="HOME_WIN"):
        """The calls a window makes first: the overview, the schedule, and a pick saved."""
        return [(f"{app.name} get_overview", app, "get_overview", {}),
                (f"{app.name} get_schedule", app, "get_schedule", {}),
                (f"{app.name} save_prediction", app, "save_prediction", {"matchId": self.pick_match, "pick": pick})]

    def assert_prompt(self, times):
        late = {label: answer for label, answer in times.items() if not isinstance(answer, float) or answer > PROMPT_S}
        self.assertEqual(late, {}, f"answers later than {PROMPT_S} s")

    def timed(self, what, calls):
        times = self.answer_times(calls)
        print(f"{what}: {times}")
        return times

    def test_01_a_first_start_makes_the_database(self):
        app = self.start()

        def whole_schedule():
            matches = app.invoke("get_schedule")
            return len(matches) == 104 and matches

        matches = wait_until(whole_schedule, timeout=30, what="the schedule")
        type(self).pick_match = next(m["id"] for m in matches
                                     if m["status"] == "SCHEDULED" and kickoff(m["utcKickoff"]) > CLOCK_INSTANT)
        app.invoke("save_prediction", {"matchId": self.pick_match, "pick": "DRAW"})
        tray.quit_through_the_menu(app)

    def test_02_on_a_log_left_behind_the_first_answers_come_at_once(self):
        # The times beside a reader below compare with these
        self.leave_a_log()
        app = self.start()
        self.assert_prompt(self.timed("without a reader", self.first_answers(app)))
        tray.quit_through_the_menu(app)

    def test_03_beside_a_reader_the_first_answers_and_a_second_instances_come_at_once(self):
        self.reading()
        first = self.start("first")
        times = self.timed("beside a reader", self.first_answers(first))
        second = self.start("second")
        pick = ("first save_prediction beside the second", first, "save_prediction",
                {"matchId": self.pick_match, "pick": "DRAW"})
        times |= self.timed("beside a reader, a second instance just started",
                            [pick, *self.first_answers(second, "AWAY_WIN")])
        self.assert_prompt(times)
        tray.quit_through_the_menu(second)
        tray.quit_through_the_menu(first)

    def test_04_a_secret_moved_beside_a_reader_leaves_no_copy_once_the_reader_has_let_go(self):
        tokens, keys = self.older_secrets("reader")
        reader = self.reading()
        feed_since = len(self.feed.requests)
        app = self.start()
        times = self.timed("beside a reader, with secrets to move", self.first_answers(app))
        self.assert_moved_and_used(app, tokens[-1], keys[-1], feed_since)
        tray.quit_through_the_menu(app)
        reader.stop()
        app = self.start()
        self.assertEqual(app.invoke("get_config", {"key": "football_data_token"}), "********")
        tray.quit_through_the_menu(app)
        self.assert_no_file_holds(*tokens, *keys)
        # Checked last, so that a start held up still shows whether the secrets left a copy
        self.assert_prompt(times)

    def test_05_a_secret_moved_beside_a_reader_that_lets_go_leaves_no_copy_at_the_quit(self):
        tokens, keys = self.older_secrets("released")
        reader = self.reading()
        feed_since = len(self.feed.requests)
        app = self.start()
        self.assert_moved_and_used(app, tokens[-1], keys[-1], feed_since)
        reader.stop()
        tray.quit_through_the_menu(app)
        self.assert_no_file_holds(*tokens, *keys)


if __name__ == "__main__":
    unittest.main()
