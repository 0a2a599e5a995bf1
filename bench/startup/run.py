"""Starts three programs in turn, round after round, in one X server, and reads from each window's
pixels when it first paints, first shows text and shows the overview's data; then sums the PSS
and RSS of each program's processes. Each round starts the programs in another order, so all
three share whatever else loads the machine. bench/desktop_startup sets up the world it runs in.

    run.py <rounds> <work-dir>
"""

import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import time
from pathlib import Path

from Xlib import X, display as xdisplay

WIDTH, HEIGHT = 1330, 830
TIMEOUT_S = 40
SETTLE_S = 1.0  # memory is read this long after the last milestone
POLL_S = 0.005

# Window areas, in window pixels, that tell the milestones apart on the overview.
PAINT_POINT = (WIDTH // 2, HEIGHT // 2)
LABELS = (48, 105, 140, 130)  # x, y, width, height: the first sidebar entries' labels
GROUP_TABLE = (640, 500, 650, 150)  # below the heading of the group card, bottom right
TEXT_PIXELS = 60
DATA_PIXELS = 600


# --- pixels ------------------------------------------------------------------------------------

# Text in the page's primary and secondary greys; muted text (an empty panel's note) stays below.
BRIGHT = bytes(1 if value > 130 else 0 for value in range(256))


class Screen:
    def __init__(self):
        self.display = xdisplay.Display()
        self.root = self.display.screen().root
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")

    def window_of(self, pids):
        """The program's large mapped top-level window, if it has one yet."""
        for window in self.root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                geometry = window.get_geometry()
                if geometry.width < 900:
                    continue
                prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
            except Exception:  # the window went away meanwhile
                continue
            if prop and prop.value and prop.value[0] in pids:
                return window
        return None

    @staticmethod
    def pixels(window, area):
        x, y, w, h = area
        return window.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data

    def painted(self, window):
        b, g, r = self.pixels(window, (*PAINT_POINT, 1, 1))[:3]
        return (r, g, b) != (0, 0, 0) and (r + g + b) / 3 < 80

    def bright_pixels(self, window, area):
        # The green channel of BGRX pixels.
        return self.pixels(window, area)[1::4].translate(BRIGHT).count(1)


# --- processes ---------------------------------------------------------------------------------

def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            stat = Path(f"/proc/{entry}/stat").read_text()
        except OSError:
            continue
        ppid = int(stat.rsplit(")", 1)[1].split()[1])
        children.setdefault(ppid, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


def memory_kib(pids):
    pss = rss = 0
    for pid in pids:
        try:
            for line in Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
                if line.startswith("Pss:"):
                    pss += int(line.split()[1])
                elif line.startswith("Rss:"):
                    rss += int(line.split()[1])
        except OSError:
            continue
    return pss, rss


def stop(process):
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
    except ProcessLookupError:
        pass


# --- the programs ------------------------------------------------------------------------------

class Program:
    name = ""
    milestones = ("paint", "text", "data")

    def command(self, home):
        raise NotImplementedError

    def environment(self, home):
        return dict(os.environ)


class KickDesk(Program):
    name = "kick_desk"

    def __init__(self, binary, app_env):
        self.binary, self.app_env = binary, app_env

    def command(self, home):
        data = home / "data" / "com.kickdesk.app"
        data.mkdir(parents=True)
        (data / "settings.json").write_text('{"agreement_accepted_version": "v1.1"}')
        return [str(self.binary)]

    def environment(self, home):
        return {**os.environ, **self.app_env, "XDG_DATA_HOME": str(home / "data"),
                "XDG_CONFIG_HOME": str(home / "config"), "XDG_CACHE_HOME": str(home / "cache")}


class BareWebView(Program):
    name = "bare WebKitGTK"
    milestones = ("paint",)

    def __init__(self, binary):
        self.binary = binary

    def command(self, home):
        return [str(self.binary), str(home / "data"), str(home / "cache")]


class Chromium(Program):
    name = "Chromium app"

    def __init__(self, url):
        self.url = url

    def command(self, home):
        profile = home / "profile"
        (profile / "Default").mkdir(parents=True)
        # No frame of its own: without a window manager the page then starts at the window's
        # corner, as in the other two windows.
        (profile / "Default" / "Preferences").write_text(
            json.dumps({"browser": {"custom_chrome_frame": False}}))
        command = ["chromium", f"--app={self.url}", f"--user-data-dir={profile}",
                   f"--window-size={WIDTH},{HEIGHT}",
                   "--window-position=%d,%d" % ((1600 - WIDTH) // 2, (1000 - HEIGHT) // 2),
                   "--no-first-run", "--no-default-browser-check", "--password-store=basic",
                   "--disable-sync", "--disable-background-networking",
                   # no bar above the page warning about the missing sandbox
                   "--test-type"]
        if os.geteuid() == 0:
            command.append("--no-sandbox")
        return command


def run_once(screen, program, home):
    home.mkdir(parents=True)
    command = program.command(home)
    log = open(home / "output.log", "wb")
    start = time.monotonic()
    process = subprocess.Popen(command, env=program.environment(home), stdout=log,
                               stderr=subprocess.STDOUT, start_new_session=True)
    times = {}
    window = None
    deadline = start + TIMEOUT_S
    try:
        while len(times) < len(program.milestones) and time.monotonic() < deadline:
            if window is None:
                window = screen.window_of(set(descendants(process.pid)))
            if window is not None:
                try:
                    now = time.monotonic()
                    if "paint" not in times and screen.painted(window):
                        times["paint"] = now
                    if "paint" in times:
                        if "text" in program.milestones and "text" not in times \
                                and screen.bright_pixels(window, LABELS) >= TEXT_PIXELS:
                            times["text"] = now
                        if "data" in program.milestones and "data" not in times \
                                and screen.bright_pixels(window, GROUP_TABLE) >= DATA_PIXELS:
                            times["data"] = now
                except Exception:  # a window replaced while starting up
                    window = None
            time.sleep(POLL_S)
        time.sleep(SETTLE_S)
        pss, rss = memory_kib(descendants(process.pid))
    finally:
        stop(process)
        log.close()
    result = {name: round((times[name] - start) * 1000) if name in times else None
              for name in ("paint", "text", "data")}
    result.update(pss=pss / 1024, rss=rss / 1024)
    return result


# --- report ------------------------------------------------------------------------------------

def spread(values, unit):
    values = [v for v in values if v is not None]
    if not values:
        return "–"
    return f"{min(values):.0f} / {statistics.median(values):.0f} / {max(values):.0f} {unit}"


def ratios(numerators, denominators):
    return [a / b for a, b in zip(numerators, denominators) if a is not None and b]


def report(programs, results, rounds):
    print()
    print(f"min / median / max over {rounds} alternating rounds")
    print(f"{'program':16} {'first paint':>22} {'first text':>22} {'overview data':>22} "
          f"{'PSS, all processes':>22} {'RSS, all processes':>22}")
    for program in programs:
        rows = results[program.name]
        print(f"{program.name:16} " + " ".join(
            f"{spread([r[key] for r in rows], unit):>22}"
            for key, unit in (("paint", "ms"), ("text", "ms"), ("data", "ms"),
                              ("pss", "MiB"), ("rss", "MiB"))))
    desk, chromium = results["kick_desk"], results["Chromium app"]
    for key, what in (("data", "overview data"), ("rss", "RSS"), ("pss", "PSS")):
        values = ratios([r[key] for r in desk], [r[key] for r in chromium])
        if values:
            print(f"kick_desk / Chromium, {what} of the same round: min {min(values):.2f}, "
                  f"median {statistics.median(values):.2f}, max {max(values):.2f}")


def main():
    rounds, work = int(sys.argv[1]), Path(sys.argv[2])
    tools = json.loads((work / "programs.json").read_text())
    programs = [KickDesk(tools["kick_desk"], tools["app_env"]), BareWebView(tools["bare"]),
                Chromium(tools["chromium_url"])]
    screen = Screen()
    results = {program.name: [] for program in programs}
    print(f"{'round':5} {'program':16} {'paint':>7} {'text':>7} {'data':>7} {'PSS MiB':>8} "
          f"{'RSS MiB':>8}")
    for round_ in range(rounds):
        order = programs[round_ % 3:] + programs[:round_ % 3]
        for program in order:
            home = work / f"round{round_ + 1}-{program.name.split()[0].lower()}"
            result = run_once(screen, program, home)
            results[program.name].append(result)
            cells = [f"{result[k]:>7}" if result[k] is not None else f"{'–':>7}"
                     for k in ("paint", "text", "data")]
            print(f"{round_ + 1:<5} {program.name:16} {' '.join(cells)} {result['pss']:8.1f} "
                  f"{result['rss']:8.1f}", flush=True)
            shutil.rmtree(home / "profile", ignore_errors=True)
    report(programs, results, rounds)


if __name__ == "__main__":
    main()
