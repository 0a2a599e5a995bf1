"""Inputs meant to break the program, from its files, its pages, its servers and its desktop: it
stays up, answers every call, keeps its memory bounded and its database whole. It runs from a
folder whose name holds "=", as some installs do."""

import copy
import os
import resource
import shutil
import signal
import sqlite3
import stat
import subprocess
import time
import unittest
from pathlib import Path

from harness import current_scenario
from harness.app import App, wait_until
from harness.environment import BINARY
from harness.page import click_text, count, text_of
from harness.servers import (EndlessRoute, LoopbackServer, ModelServer, Route, SilentHost, fixture_bytes,
                             fixture_json, football_data_document)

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


# Starts a desktop entry file as the desktop does, through GLib's launcher.
LAUNCH_ENTRY = """
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
if info is None or not info.launch([], None):
    sys.exit("the entry cannot be started")
"""

# A desktop program that takes the clipboard and then never answers a request for its content.
HOLD_CLIPBOARD_SILENTLY = """
from Xlib import X, display
screen = display.Display()
window = screen.screen().root.create_window(0, 0, 1, 1, 0, 0, X.InputOnly, X.CopyFromParent)
clipboard = screen.intern_atom("CLIPBOARD")
window.set_selection_owner(clipboard, X.CurrentTime)
screen.sync()
print("owner" if screen.get_selection_owner(clipboard) == window else "not the owner", flush=True)
while True:
    screen.next_event()
"""


# Starts model calls that the page does not wait for, counting in the page those that have ended.
START_UNWAITED = """
const [calls] = arguments;
window.__unwaitedEnded = window.__unwaitedEnded ?? 0;
for (const [cmd, args] of calls) {
  window.__KICKDESK__.invoke(cmd, args).catch(() => {}).finally(() => { window.__unwaitedEnded += 1; });
}
"""
# The seconds a call took to be answered, or to be refused.
SECONDS_TO_ANSWER = """
const [cmd, args, done] = arguments;
const asked = performance.now();
window.__KICKDESK__.invoke(cmd, args).catch(() => {}).finally(() => done((performance.now() - asked) / 1000));
"""
# As many model calls as there are workers for the program's other network work.
HUNG_MODEL_CALLS = 16
# Far more model calls than a person asks, started at once; those past the bound are refused.
FLOODING_MODEL_CALLS = 300
MODEL_CALLS_AT_ONCE = 32
TOO_MANY_MODEL_CALLS = {"code": "INTERNAL", "message": "同时进行的模型请求过多，请稍后再试"}
# The open-file limit that many desktops give a program.
COMMON_OPEN_FILE_LIMIT = 1024
# Starts model calls that the page does not wait for, keeping in the page the rejections of those
# that were refused and the count of those that have ended.
START_RECORDING_REFUSALS = """
const [calls] = arguments;
window.__refusals = [];
window.__ended = 0;
for (const [cmd, args] of calls) {
  window.__KICKDESK__.invoke(cmd, args).catch((e) => { window.__refusals.push(e); })
    .finally(() => { window.__ended += 1; });
}
"""


# Replies no model sends, each of which once held the page up for seconds or minutes.
HOSTILE_REPLIES = [
    ("a megabyte of words", "word " * 200_000),
    ("an opening reasoning tag 60,000 times", "<think>" * 60_000),
    ("an opening reasoning tag 150,000 times", "<think>" * 150_000),
    ("emphasis marks 20,000 times each", "*a" * 20_000 + "_b" * 20_000),
    ("emphasis marks 100,000 times each", "*a" * 100_000 + "_b" * 100_000),
]
# Far above a drawn frame, far below the seconds a frozen page took.
LONGEST_FRAME_BOUND_MS = 2000

# The longest time between two frames the page drew since the last reading.
FRAME_RECORDER = """
window.__longestFrame = 0;
if (!window.__framesRecorded) {
  window.__framesRecorded = true;
  let last = performance.now();
  const frame = (now) => {
    window.__longestFrame = Math.max(window.__longestFrame, now - last);
    last = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}
"""

# Answers the longest frame once two more frames have been drawn.
FRAMES_DRAWN = """
const done = arguments[0];
requestAnimationFrame(() => requestAnimationFrame(() => done(window.__longestFrame)));
"""


def processes_running(executable):
    """The pids of the processes started from this executable file."""
    pids = []
    for entry in Path("/proc").iterdir():
        try:
            if entry.name.isdigit() and os.readlink(entry / "exe") == str(executable):
                pids.append(int(entry.name))
        except OSError:
            pass  # gone meanwhile, or a zombie
    return pids


def threads_and_descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/task")), len(os.listdir(f"/proc/{pid}/fd"))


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
        feed["matches"][3]["score"]["fullTime"] = {"home": 1e30, "away": 1}
        football_data = cls.scenario.serve(LoopbackServer(fallback=Route(feed)))
        cls.executable = cls.scenario.root / "opt" / "a=b" / "kick_desk"
        cls.executable.parent.mkdir(parents=True)
        shutil.copy2(BINARY, cls.executable)
        cls.env = cls.scenario.app_env(
            schedule=[sources.url("/endless.json"), sources.url("/worldcup.json")],
            football_data=football_data.base,
            extra={"FOOTBALL_DATA_TOKEN": "e2e-token"})
        cls.app = App(cls.scenario, cls.env, binary=cls.executable)
        cls.sources = sources
        cls.model = cls.scenario.serve(ModelServer())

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

    def test_03_absurd_feed_scores_are_left_out_of_the_tables_and_the_other_scores_taken(self):
        for passed_over in ("2026-06-11 MEX 9223372036854775807-0 RSA", "2026-06-13 USA 1e+30-1 PAR"):
            wait_until(lambda: f"football-data 比分不合理，已忽略: {passed_over}"
                       in self.scenario.log_file.read_text(encoding="utf-8"),
                       timeout=30, what=f"the feed's absurd score {passed_over} to be logged")
        scored_by_the_document = sum(1 for m in fixture_json("openfootball/worldcup-2026-group-stage.json")["matches"]
                                     if m.get("score", {}).get("ft"))
        wait_until(lambda: sum(1 for m in self.app.invoke("get_schedule", {}) if m["homeScore"] is not None)
                   > scored_by_the_document, timeout=30, what="the feed's other scores")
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

    def test_11_the_autostart_entry_starts_the_program_from_a_path_holding_an_equals_sign(self):
        self.assertIsNone(self.app.invoke("autostart|enable"))
        entry = self.scenario.home / ".config" / "autostart" / "kick_desk.desktop"
        try:
            subprocess.run(["/usr/bin/python3", "-c", LAUNCH_ENTRY, str(entry)], env=self.env, check=True,
                           timeout=15)
            started = wait_until(lambda: [pid for pid in processes_running(self.executable) if pid != self.app.pid],
                                 timeout=15, what="the program started by its autostart entry")[0]
            environment = Path(f"/proc/{started}/environ").read_bytes().split(b"\0")
            self.assertIn(b"KICKDESK_STARTED_BY_SYSTEM=1", environment)
            os.kill(started, signal.SIGTERM)
            wait_until(lambda: started not in processes_running(self.executable), timeout=15,
                       what="the started program to end")
        finally:
            self.assertIsNone(self.app.invoke("autostart|disable"))

    def test_12_a_schedule_of_a_hundred_thousand_matches_is_refused_and_the_stored_one_kept(self):
        document = fixture_json("openfootball/worldcup-2026-group-stage.json")
        real = document["matches"]
        document["matches"] = [real[i % len(real)] for i in range(100000)]
        self.sources.routes["/worldcup.json"] = Route(document)
        try:
            self.assertIsNone(self.app.invoke("reload_schedule", timeout=120))
        finally:
            self.sources.routes["/worldcup.json"] = Route(fixture_bytes("openfootball/worldcup-2026-group-stage.json"))
        log = self.scenario.log_file.read_text(encoding="utf-8")
        self.assertIn(f"{self.sources.url('/worldcup.json')} 赛程含 100000 场比赛，超过上限 1000 场，不予采用", log)
        self.assertIn("openfootball 刷新失败，沿用本地缓存: 所有赛程数据源均失败: ", log)
        self.assertEqual(len(self.app.invoke("get_schedule", {})), 104)

    def test_13_a_settings_file_that_is_a_fifo_is_set_aside_without_waiting_for_a_writer(self):
        settings = self.scenario.data_dir / "settings.json"
        settings.unlink(missing_ok=True)
        os.mkfifo(settings)
        try:
            self.assertIsNone(self.app.invoke("store|load", {"path": "settings.json"}, timeout=15))
        finally:
            if settings.is_fifo():  # a program waiting in open() goes on once a writer comes and goes
                os.close(os.open(settings, os.O_WRONLY | os.O_NONBLOCK))
        aside = self.scenario.data_dir / "settings.json.corrupt"
        self.assertTrue(stat.S_ISFIFO(aside.stat().st_mode))
        self.assertIsNone(self.app.invoke("store|set", {"path": "settings.json", "key": "note", "value": "ok"}))
        self.assertIsNone(self.app.invoke("store|save", {"path": "settings.json"}))
        self.assertTrue(settings.is_file())

    def test_14_a_clipboard_owner_that_never_answers_is_given_up(self):
        owner = subprocess.Popen(["/usr/bin/python3", "-c", HOLD_CLIPBOARD_SILENTLY], stdout=subprocess.PIPE,
                                 text=True)
        try:
            self.assertEqual(owner.stdout.readline().strip(), "owner")
            self.assertEqual(self.app.rejection("clipboard|read_text"),
                             "the clipboard's owner did not hand over its text within 3 s")
        finally:
            owner.kill()
            owner.wait()

    def test_15_a_settings_file_of_two_gibibytes_is_set_aside_at_once(self):
        settings = self.scenario.data_dir / "settings.json"
        settings.unlink(missing_ok=True)
        with open(settings, "wb") as sparse:
            sparse.truncate(2 * GIB)
        peak_before = peak_memory_kib(self.app.pid)
        started = time.monotonic()
        self.assertIsNone(self.app.invoke("store|load", {"path": "settings.json"}, timeout=15))
        print(f"store|load answered in {time.monotonic() - started:.2f} s for a 2 GiB settings.json")
        aside = self.scenario.data_dir / "settings.json.corrupt"
        self.assertEqual(aside.stat().st_size, 2 * GIB)
        self.assertLess(peak_memory_kib(self.app.pid) - peak_before, 64 * 1024, "the file was read whole")
        aside.unlink()

        # What the page stores always loads again: a value that would take the file past the limit
        # is refused, and the rest is kept.
        too_large = {"path": "settings.json", "key": "note", "value": "x" * (2 << 20)}
        self.assertEqual(self.app.rejection("store|set", too_large),
                         "the value of `note` is not kept: settings.json would grow past 1 MiB")
        self.assertIsNone(self.app.invoke("store|set", {"path": "settings.json", "key": "note", "value": "ok"}))
        self.assertIsNone(self.app.invoke("store|save", {"path": "settings.json"}))
        self.assertIsNone(self.app.invoke("store|load", {"path": "settings.json"}))
        self.assertEqual(self.app.invoke("store|get", {"path": "settings.json", "key": "note"}), "ok")
        self.assertFalse(aside.exists())

    def test_21_no_ai_reply_holds_the_page_up(self):
        self.app.invoke("save_ai_config", {"input": {"provider": "openai_compatible", "baseUrl": self.model.url("/v1"),
                                                     "model": "fake-model", "apiKey": "sk-e2e-hostile"}})
        session = self.app.session
        # The settings file was set aside at the start, and with it the accepted agreement.
        wait_until(lambda: click_text(self.app, "我已阅读并同意上述全部条款"), what="the agreement")
        wait_until(lambda: click_text(self.app, "同意并进入"), what="the agreement's button")
        session.navigate("kickdesk://app/analysis")
        wait_until(lambda: count(self.app, ".analysis-probability") > 0, timeout=30, what="the analysis page")
        answer = ".analysis-follow-up .ai-answer"
        for name, reply in HOSTILE_REPLIES:
            with self.subTest(name):
                self.model.reply_with(reply)
                session.execute(FRAME_RECORDER)
                self.assertTrue(click_text(self.app, "两队近期状态如何？"))
                wait_until(lambda: count(self.app, f"{answer} .ai-answer-cut") > 0, timeout=30,
                           what=f"the beginning of {name}")
                self.assertTrue(text_of(self.app, f"{answer} .md-body"))
                # The page still answers at once, and has drawn since.
                longest = session.execute_async(FRAMES_DRAWN, timeout=5)
                print(f"longest frame with {name} on the page: {longest:.0f} ms")
                self.assertLess(longest, LONGEST_FRAME_BOUND_MS)

        self.model.reply_with("两队**势均力敌**。")
        self.assertTrue(click_text(self.app, "两队近期状态如何？"))
        wait_until(lambda: text_of(self.app, f"{answer} .md-body strong") == "势均力敌", timeout=30,
                   what="an ordinary answer in Markdown again")
        self.assertEqual(count(self.app, f"{answer} .ai-answer-cut"), 0)

    def test_22_hung_model_calls_hold_up_no_other_command(self):
        silent = SilentHost()
        try:
            self.hold_up_no_other_command_behind_hung_calls_to(silent)
        finally:
            silent.stop()
        wait_until(lambda: self.app.session.execute("return window.__unwaitedEnded") == HUNG_MODEL_CALLS + 1,
                   timeout=15, what="the model calls to end once their host went away")

    def hold_up_no_other_command_behind_hung_calls_to(self, silent):
        profile = {"provider": "openai_compatible", "baseUrl": silent.url("/v1"), "model": "fake-model",
                   "apiKey": "sk-e2e-silent"}
        session = self.app.session
        session.execute(START_UNWAITED, [["test_ai_config", {"input": profile}]] * HUNG_MODEL_CALLS)
        wait_until(lambda: silent.connections() == HUNG_MODEL_CALLS, timeout=15, what="every test call to be under way")
        for cmd in ("reload_schedule", "refresh_scores", "backfill_scores", "toggle_ticker", "toggle_ticker",
                    "updater|check"):
            with self.subTest(cmd):
                waited = session.execute_async(SECONDS_TO_ANSWER, cmd, {})
                print(f"{cmd} answered after {waited:.2f} s behind {HUNG_MODEL_CALLS} hung model calls")
                self.assertEqual(session.execute("return window.__unwaitedEnded"), 0,
                                 f"{cmd} answered only once a model call had given up, after {waited:.0f} s")

        self.app.invoke("save_ai_config", {"input": profile})
        session.execute(START_UNWAITED, [["ai_ask", {"question": "两队近期状态如何？"}]])
        wait_until(lambda: silent.connections() > HUNG_MODEL_CALLS or session.execute("return window.__unwaitedEnded"),
                   timeout=120, what="the question to go out or a model call to end")
        self.assertEqual(silent.connections(), HUNG_MODEL_CALLS + 1, "the question waited for a hung call to give up")

    def test_23_a_flood_of_model_calls_holds_no_more_than_its_bound(self):
        pid = self.app.pid
        limit = resource.prlimit(pid, resource.RLIMIT_NOFILE)
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (COMMON_OPEN_FILE_LIMIT, limit[1]))
        silent = SilentHost()
        try:
            self.flood_of_model_calls_to(silent, pid)
        finally:
            silent.stop()
            resource.prlimit(pid, resource.RLIMIT_NOFILE, limit)
        wait_until(lambda: self.app.session.execute("return window.__ended") == FLOODING_MODEL_CALLS,
                   timeout=15, what="the model calls to end once their host went away")

    def flood_of_model_calls_to(self, silent, pid):
        profile = {"provider": "openai_compatible", "baseUrl": silent.url("/v1"), "model": "fake-model",
                   "apiKey": "sk-e2e-flood"}
        session = self.app.session
        threads, descriptors = threads_and_descriptors(pid)
        session.execute(START_RECORDING_REFUSALS, [["test_ai_config", {"input": profile}]] * FLOODING_MODEL_CALLS)
        refused = FLOODING_MODEL_CALLS - MODEL_CALLS_AT_ONCE
        wait_until(lambda: len(session.execute("return window.__refusals")) >= refused, timeout=15,
                   what="the calls past the bound to be refused")
        wait_until(lambda: silent.connections() >= MODEL_CALLS_AT_ONCE, timeout=15, what="the calls under way")
        time.sleep(1)
        threads_now, descriptors_now = threads_and_descriptors(pid)
        print(f"before {FLOODING_MODEL_CALLS} model calls to a silent host: {threads} threads, {descriptors} open "
              f"descriptors; with them: {threads_now} threads, {descriptors_now} open descriptors, "
              f"{silent.connections()} calls under way")
        self.assertEqual(silent.connections(), MODEL_CALLS_AT_ONCE)
        self.assertEqual(session.execute("return window.__refusals"), [TOO_MANY_MODEL_CALLS] * refused)
        self.assertLessEqual(threads_now - threads, MODEL_CALLS_AT_ONCE + 8)
        self.assertLessEqual(descriptors_now - descriptors, 4 * MODEL_CALLS_AT_ONCE)
        waited = session.execute_async(SECONDS_TO_ANSWER, "get_schedule", {})
        print(f"get_schedule answered after {waited:.2f} s beside them")
        self.assertTrue(session.execute_async(CALL_ALL, [["get_schedule", {}]], timeout=10)[0]["ok"])

    def test_99_still_running_with_its_database_whole(self):
        self.assertTrue(self.app.alive())
        with sqlite3.connect(f"file:{self.scenario.data_dir / 'app.db'}?mode=ro", uri=True) as db:
            self.assertEqual(db.execute("PRAGMA integrity_check").fetchall(), [("ok",)])
