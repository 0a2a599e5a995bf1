"""Inputs meant to break the program, from its files, its pages and its servers: it stays up,
answers every call, keeps its memory bounded and its database whole."""

import copy
import sqlite3
import unittest
from pathlib import Path

from harness import current_scenario
from harness.app import App, wait_until
from harness.servers import EndlessRoute, LoopbackServer, Route, fixture_bytes, football_data_document

GIB = 1 << 30
DEEP = 60000
# Peak resident memory the program may reach while a source sends a whole gibibyte.
MEMORY_CEILING_KIB = 300 * 1024

CALL_ALL = """
const [calls, done] = arguments;
Promise.allSettled(calls.map(([cmd, args]) => window.__KICKDESK__.invoke(cmd, args))).then(
  (settled) => done(settled.map((s) => s.status === "fulfilled" ? {ok: true, value: s.value ?? null}
                                                                 : {ok: false, error: s.reason ?? null})));
"""


def peak_memory_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    raise AssertionError("no VmHWM for the program")


class HostileInputs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        data = cls.scenario.data_dir
        data.mkdir(parents=True)
        cls.deep_settings = '{"agreement_accepted_version": "v1.1", "deep": ' + "[" * DEEP + "]" * DEEP + "}"
        (data / "settings.json").write_text(cls.deep_settings, encoding="utf-8")

        sources = cls.scenario.serve(LoopbackServer({
            "/endless.json": EndlessRoute(GIB),
            "/worldcup.json": Route(fixture_bytes("openfootball/worldcup-2026-group-stage.json")),
        }))
        feed = copy.deepcopy(football_data_document())
        opener = feed["matches"][0]
        opener["score"]["fullTime"] = {"home": 9223372036854775807, "away": 0}
        football_data = cls.scenario.serve(LoopbackServer(fallback=Route(feed)))
        cls.app = App(cls.scenario, cls.scenario.app_env(
            schedule=[sources.url("/endless.json"), sources.url("/worldcup.json")],
            football_data=football_data.base,
            extra={"FOOTBALL_DATA_TOKEN": "e2e-token"}))
        cls.sources = sources

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def call_all(self, calls):
        return self.app.session.execute_async(CALL_ALL, calls, timeout=30)

    def test_01_a_settings_file_nested_too_deeply_is_set_aside(self):
        self.assertIsNone(self.app.invoke("store|get", {"path": "settings.json", "key": "deep"}))
        aside = self.scenario.data_dir / "settings.json.corrupt"
        self.assertEqual(aside.read_text(encoding="utf-8"), self.deep_settings)
        self.assertIsNone(self.app.invoke("store|save", {"path": "settings.json"}))
        self.assertTrue(self.app.alive())

    def test_02_a_gibibyte_from_a_source_is_cut_off_and_the_next_source_serves(self):
        wait_until(lambda: len(self.app.invoke("get_schedule", {})) == 104, timeout=60,
                   what="the schedule from the second source")
        self.assertIn("/endless.json 解析 JSON 失败: the body is larger than 32 MiB",
                      self.scenario.log_file.read_text(encoding="utf-8"))
        peak = peak_memory_kib(self.app.pid)
        print(f"peak resident memory while a source sent 1 GiB: {peak / 1024:.0f} MiB")
        self.assertLess(peak, MEMORY_CEILING_KIB)

    def test_03_an_absurd_feed_score_is_left_out_of_the_tables(self):
        wait_until(lambda: "football-data 比分不合理，已忽略" in self.scenario.log_file.read_text(encoding="utf-8"),
                   timeout=30, what="the feed's absurd score to be logged")
        for group in self.app.invoke("get_standings"):
            for row in group["rows"]:
                for field in ("played", "gf", "ga", "gd", "points"):
                    self.assertLess(abs(row[field]), 1000, row)

    def test_04_page_values_nested_too_deeply_are_refused(self):
        deep = "[" * 1000 + "]" * 1000
        refused = self.app.session.execute_async(
            "const done = arguments[0]; window.__KICKDESK__.invoke('store|set', "
            "{path: 'settings.json', key: 'deep', value: JSON.parse('" + deep + "')})"
            ".then(() => done('answered ok'), (error) => done(String(error)));", timeout=30)
        self.assertTrue(refused.startswith("unreadable call: nesting deeper than 256 levels"), refused)
        self.assertIsNone(self.app.invoke("store|get", {"path": "settings.json", "key": "deep"}))

    def test_05_texts_cut_inside_an_emoji_are_answered(self):
        answers = self.app.session.execute_async(
            "const done = arguments[0]; const half = '进球😀'.slice(0, 3);"
            "Promise.all([window.__KICKDESK__.invoke('greet', {name: half}),"
            " window.__KICKDESK__.invoke('store|set', {path: 'settings.json', key: 'note', value: half})"
            "  .then(() => window.__KICKDESK__.invoke('store|get', {path: 'settings.json', key: 'note'}))])"
            ".then(done, (error) => done(['rejected', String(error)]));", timeout=30)
        self.assertIn("进球\ufffd", answers[0])
        self.assertEqual(answers[1], "进球\ufffd")

    def test_06_overlapping_ticker_toggles_share_one_window(self):
        answers = self.call_all([["toggle_ticker", {}]] * 8)
        self.assertTrue(all(a["ok"] and isinstance(a["value"], bool) for a in answers), answers)

    def test_07_still_running_with_its_database_whole(self):
        self.assertTrue(self.app.alive())
        with sqlite3.connect(f"file:{self.scenario.data_dir / 'app.db'}?mode=ro", uri=True) as db:
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchall(), [("ok",)])
