"""Starts the programs in turn, round after round, in one X server, and reads from each window's
pixels when it first paints, first shows text and shows the overview's data; then sums the PSS
and RSS of each program's processes. Each round starts the programs in another order, so all
share whatever else loads the machine. bench/desktop_startup sets up the world it runs in.

    run.py <rounds> <work-dir>
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

from processes import descendants, memory_kib, stop
from programs import HEIGHT, WIDTH, BareWebView, BareWebViewThroughScheme, Chromium, KickDesk
from report import ratios, spread
from screen import Screen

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


def painted(window):
    b, g, r = Screen.pixels(window, (*PAINT_POINT, 1, 1))[:3]
    return (r, g, b) != (0, 0, 0) and (r + g + b) / 3 < 80


def bright_pixels(window, area):
    # The green channel of BGRX pixels.
    return Screen.pixels(window, area)[1::4].translate(BRIGHT).count(1)


# The bare windows show a static page: nothing to read after their first paint.
MILESTONES = {BareWebView.name: ("paint",), BareWebViewThroughScheme.name: ("paint",)}
ALL_MILESTONES = ("paint", "text", "data")


def run_once(screen, program, home):
    home.mkdir(parents=True)
    command = program.command(home)
    log = open(home / "output.log", "wb")
    start = time.monotonic()
    process = subprocess.Popen(command, env=program.environment(home), stdout=log,
                               stderr=subprocess.STDOUT, start_new_session=True)
    milestones = MILESTONES.get(program.name, ALL_MILESTONES)
    times = {}
    window = None
    deadline = start + TIMEOUT_S
    try:
        while len(times) < len(milestones) and time.monotonic() < deadline:
            if window is None:
                window = screen.window_of(set(descendants(process.pid)))
            if window is not None:
                try:
                    now = time.monotonic()
                    if "paint" not in times and painted(window):
                        times["paint"] = now
                    if "paint" in times:
                        if "text" in milestones and "text" not in times \
                                and bright_pixels(window, LABELS) >= TEXT_PIXELS:
                            times["text"] = now
                        if "data" in milestones and "data" not in times \
                                and bright_pixels(window, GROUP_TABLE) >= DATA_PIXELS:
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
    desk = results["kick_desk"]
    for other, key, what in (("bare WebKitGTK", "paint", "first paint"),
                             ("bare, scheme", "paint", "first paint"),
                             ("Chromium app", "data", "overview data"),
                             ("Chromium app", "rss", "RSS"), ("Chromium app", "pss", "PSS")):
        values = ratios([r[key] for r in desk], [r[key] for r in results[other]])
        if values:
            print(f"kick_desk / {other}, {what} of the same round: min {min(values):.2f}, "
                  f"median {statistics.median(values):.2f}, max {max(values):.2f}")


def main():
    rounds, work = int(sys.argv[1]), Path(sys.argv[2])
    tools = json.loads((work / "programs.json").read_text())
    programs = [KickDesk(tools["kick_desk"], tools["app_env"]), BareWebView(tools["bare"]),
                BareWebViewThroughScheme(tools["bare"]), Chromium(tools["chromium_url"])]
    screen = Screen()
    results = {program.name: [] for program in programs}
    print(f"{'round':5} {'program':16} {'paint':>7} {'text':>7} {'data':>7} {'PSS MiB':>8} "
          f"{'RSS MiB':>8}")
    print("load before: %.2f %.2f %.2f" % os.getloadavg())
    for round_ in range(rounds):
        turn = round_ % len(programs)
        order = programs[turn:] + programs[:turn]
        for program in order:
            slug = "-".join(program.name.replace(",", "").split()).lower()
            home = work / f"round{round_ + 1}-{slug}"
            result = run_once(screen, program, home)
            results[program.name].append(result)
            cells = [f"{result[k]:>7}" if result[k] is not None else f"{'–':>7}"
                     for k in ("paint", "text", "data")]
            print(f"{round_ + 1:<5} {program.name:16} {' '.join(cells)} {result['pss']:8.1f} "
                  f"{result['rss']:8.1f}", flush=True)
            shutil.rmtree(home / "profile", ignore_errors=True)
    print("load after: %.2f %.2f %.2f" % os.getloadavg())
    report(programs, results, rounds)


if __name__ == "__main__":
    main()
