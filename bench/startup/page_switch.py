"""Switches pages in kick_desk and in Chromium in app mode on the same built front end, round after
round in one X server: a pointer click (XTEST) on each sidebar entry in turn, timing the click to
the page's content drawn, read from the window's pixels, and the longest frame meanwhile, from the
page's animation frames. Each round starts both programs afresh, in another order each round, and
goes through the sidebar several times: the first pass loads each page's code, the later ones find
it loaded. bench/page_switch sets up the world it runs in.

    page_switch.py <rounds> <work-dir>
"""

import json
import os
import shutil
import statistics
import sys
import time
from pathlib import Path

from Xlib import X
from Xlib.ext import xtest

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness.app import LAUNCHER  # noqa: E402
from harness.webdriver import Driver  # noqa: E402
from processes import descendants  # noqa: E402
from programs import Chromium, KickDesk  # noqa: E402
from report import spread  # noqa: E402
from screen import Screen  # noqa: E402

# The sidebar's entries in its order, the start page last, so that every click opens another page.
PAGES = ("赛程", "比分", "积分榜", "淘汰赛", "AI 分析", "我的预测", "球队", "设置", "关于", "今日概览")
START_PAGE = "今日概览"
PASSES = 3
START_TIMEOUT_S = 60
SWITCH_TIMEOUT_S = 10
AFTER_S = 0.5  # frames are counted this long after the content is drawn: the rest may follow
STILL_S = 1.5  # a page whose pixels stay the same this long has settled
NOISE_S = 2.0  # rows that change by themselves (a pulsing dot) are watched for this long
# Rows of the content area that may differ from the settled page: the time of the last refresh.
ROW_TOLERANCE = 24
# Rows that may change while a page counts as still: an animated mark such as a pulsing dot.
ANIMATED_ROWS = 12
POLL_S = 0.002

# Records the moment of every animation frame from now on; the longest gap is the longest frame.
PROBE_START = """
const probe = (window.__switchProbe = {stamps: [performance.now()], on: true});
const tick = () => {
  if (!probe.on) return;
  probe.stamps.push(performance.now());
  requestAnimationFrame(tick);
};
requestAnimationFrame(tick);
"""
PROBE_READ = """
const probe = window.__switchProbe;
probe.on = false;
probe.stamps.push(performance.now());
let longest = 0;
for (let i = 1; i < probe.stamps.length; i++)
  longest = Math.max(longest, probe.stamps[i] - probe.stamps[i - 1]);
return longest;
"""
# Where the sidebar's entries and the content area are, in window pixels.
LAYOUT = """
const centre = (element) => {
  const r = element.getBoundingClientRect();
  return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
};
const entries = {};
for (const label of arguments[0]) {
  const entry = document.querySelector(`button.nav-entry[aria-label="${label}"]`);
  if (entry) entries[label] = centre(entry);
}
const content = document.querySelector("main.app-content");
if (!content || Object.keys(entries).length < arguments[0].length) return null;
const r = content.getBoundingClientRect();
return {entries, content: [Math.ceil(r.left), Math.ceil(r.top), Math.floor(r.width),
                           Math.floor(r.height)],
        viewport: [window.innerWidth, window.innerHeight]};
"""


# --- the content area's pixels -----------------------------------------------------------------

class ContentArea:
    def __init__(self, window, area):
        self.window, self.area = window, area
        self.stride = area[2] * 4

    def rows(self):
        data = Screen.pixels(self.window, self.area)
        return [data[i:i + self.stride] for i in range(0, len(data), self.stride)]


def differing_rows(rows, reference, ignored=frozenset()):
    return sum(1 for i, (a, b) in enumerate(zip(rows, reference)) if a != b and i not in ignored)


class Reference:
    """A page as it looks once settled, and the rows of it that change by themselves."""

    def __init__(self, rows, noisy):
        self.rows, self.noisy = rows, noisy

    def shown_in(self, rows):
        return differing_rows(rows, self.rows, self.noisy) <= ROW_TOLERANCE


def settle(content, deadline):
    """The content area's rows once they stayed the same for STILL_S, but for an animated mark."""
    rows, since = content.rows(), time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.1)
        now_rows = content.rows()
        if differing_rows(now_rows, rows) > ANIMATED_ROWS:
            rows, since = now_rows, time.monotonic()
        elif time.monotonic() - since >= STILL_S:
            return rows
    raise RuntimeError("the page did not settle")


def reference_of(content):
    rows = settle(content, time.monotonic() + 30)
    noisy, deadline = set(), time.monotonic() + NOISE_S
    while time.monotonic() < deadline:
        time.sleep(0.05)
        noisy.update(i for i, (a, b) in enumerate(zip(content.rows(), rows)) if a != b)
    return Reference(rows, frozenset(noisy))


# --- the programs under their drivers ----------------------------------------------------------

class Started:
    """One start of a program under its WebDriver: the session, the window and its layout."""

    def __init__(self, screen, program, home):
        home.mkdir(parents=True)
        if isinstance(program, KickDesk):
            binary = program.command(home)[0]
            env = {**program.environment(home), "KICKDESK_E2E_BINARY": binary,
                   "KICKDESK_E2E_RECORD": str(home / "app")}
            self.driver = Driver(env, home / "output.log")
            self.session = self.driver.new_session(str(LAUNCHER))
        else:
            self.driver = Driver(program.environment(home), home / "output.log", "chromedriver")
            self.session = self.driver.session_with(
                {"goog:chromeOptions": {"binary": shutil.which("chromium"),
                                        "args": program.arguments(home),
                                        # no bar above the page saying that a driver runs it
                                        "excludeSwitches": ["enable-automation"]}})
        deadline = time.monotonic() + START_TIMEOUT_S
        layout = None
        while layout is None and time.monotonic() < deadline:
            layout = self.session.execute(LAYOUT, list(PAGES))
            time.sleep(0.1)
        self.window = None
        while self.window is None and time.monotonic() < deadline:
            self.window = screen.window_of(set(descendants(self.driver.process.pid)))
            time.sleep(0.1)
        if layout is None or self.window is None:
            raise RuntimeError(f"{program.name} showed no sidebar within {START_TIMEOUT_S} s")
        # The page's coordinates are the window's only when the page fills the window.
        geometry = self.window.get_geometry()
        if layout["viewport"] != [geometry.width, geometry.height]:
            raise RuntimeError(f"{program.name}'s page is {layout['viewport']}, not the window's "
                               f"{geometry.width} x {geometry.height}")
        self.screen = screen
        self.entries = layout["entries"]
        self.content = ContentArea(self.window, layout["content"])
        settle(self.content, deadline)

    def click(self, label):
        """Presses and releases the primary button on the entry; answers when the release went."""
        geometry = self.window.get_geometry()
        x, y = self.entries[label]
        display = self.screen.display
        xtest.fake_input(display, X.MotionNotify, x=geometry.x + x, y=geometry.y + y)
        display.sync()
        time.sleep(0.05)  # the page sees the pointer arrive before the press, as from a hand
        xtest.fake_input(display, X.ButtonPress, 1)
        xtest.fake_input(display, X.ButtonRelease, 1)
        display.sync()
        return time.monotonic()

    def switch(self, label, reference):
        """Milliseconds from the click to the page's content drawn, and of the longest frame."""
        self.session.execute(PROBE_START)
        clicked = self.click(label)
        drawn = None
        while time.monotonic() < clicked + SWITCH_TIMEOUT_S:
            before = time.monotonic()
            if reference.shown_in(self.content.rows()):
                drawn = before
                break
            time.sleep(POLL_S)
        time.sleep(max(0.0, (drawn or time.monotonic()) + AFTER_S - time.monotonic()))
        longest = self.session.execute(PROBE_READ)
        return (round((drawn - clicked) * 1000) if drawn else None), round(longest)

    def stop(self):
        self.session.delete()
        self.driver.stop()


# --- the run -----------------------------------------------------------------------------------

def load():
    return "load %.2f %.2f %.2f" % os.getloadavg()


def calibrate(screen, program, work):
    """Each page as it looks settled in this program, from a start of its own."""
    started = Started(screen, program, work / f"calibration-{program.name.split()[0].lower()}")
    try:
        references = {}
        for label in PAGES:
            started.click(label)
            time.sleep(0.3)
            try:
                references[label] = reference_of(started.content)
            except RuntimeError as error:
                raise RuntimeError(f"{label} in {program.name}: {error}") from None
        return references
    finally:
        started.stop()


def report(programs, results, rounds):
    print()
    print(f"min / median / max over {rounds} alternating rounds; first: the first visit after a "
          f"start, again: passes 2 to {PASSES}")
    heads = ("click → content, first", "click → content, again", "longest frame, first",
             "longest frame, again")
    print(f"{'page':10} {'program':14} " + " ".join(f"{head:>24}" for head in heads))
    medians = {}
    for label in PAGES:
        for program in programs:
            visits = results[program.name][label]
            first = [v for v in visits if v["pass"] == 1]
            again = [v for v in visits if v["pass"] > 1]
            cells = [spread([v["content"] for v in first], "ms"),
                     spread([v["content"] for v in again], "ms"),
                     spread([v["frame"] for v in first], "ms"),
                     spread([v["frame"] for v in again], "ms")]
            drawn = [v["content"] for v in again if v["content"] is not None]
            medians[program.name, label] = statistics.median(drawn) if drawn else None
            print(f"{label:10} {program.name:14} " + " ".join(f"{cell:>24}" for cell in cells))
    print()
    print("median click → content (again) against the overview's, and kick_desk against Chromium:")
    for label in PAGES:
        parts = []
        for program in programs:
            page, start = medians[program.name, label], medians[program.name, START_PAGE]
            parts.append(f"{program.name} {page / start:.2f}×" if page and start else
                         f"{program.name} –")
        desk, chromium = medians["kick_desk", label], medians["Chromium app", label]
        parts.append(f"kick_desk / Chromium {desk / chromium:.2f}" if desk and chromium else "")
        print(f"{label:10} " + ", ".join(part for part in parts if part))


def main():
    rounds, work = int(sys.argv[1]), Path(sys.argv[2])
    tools = json.loads((work / "programs.json").read_text())
    programs = [KickDesk(tools["kick_desk"], tools["app_env"]), Chromium(tools["chromium_url"])]
    screen = Screen()
    print(f"calibrating: each page settled, in each program ({load()})", flush=True)
    references = {program.name: calibrate(screen, program, work) for program in programs}
    results = {program.name: {label: [] for label in PAGES} for program in programs}
    print(f"{'round':5} {'program':14} {'pass':4} {'page':10} {'content':>8} {'frame':>6}")
    for round_ in range(rounds):
        order = programs[round_ % 2:] + programs[:round_ % 2]
        for program in order:
            home = work / f"round{round_ + 1}-{program.name.split()[0].lower()}"
            started = Started(screen, program, home)
            try:
                for pass_ in range(1, PASSES + 1):
                    for label in PAGES:
                        content, frame = started.switch(label, references[program.name][label])
                        results[program.name][label].append(
                            {"pass": pass_, "content": content, "frame": frame})
                        print(f"{round_ + 1:<5} {program.name:14} {pass_:<4} {label:10} "
                              f"{content if content is not None else '–':>8} {frame:>6}",
                              flush=True)
            finally:
                started.stop()
            shutil.rmtree(home / "profile", ignore_errors=True)
        print(f"after round {round_ + 1}: {load()}", flush=True)
    report(programs, results, rounds)


if __name__ == "__main__":
    main()
