"""Records the desktop program's answers to the calls its main page makes while it starts, shows
the overview and opens each page of the sidebar, once its first schedule load has stored the
matches. The browser runs of the benchmarks replay them.

    record_answers.py <kick_desk> <environment.json> <work-dir> <answers.json>
"""

import json
import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from harness.app import INVOKE, LAUNCHER  # noqa: E402
from harness.webdriver import Driver  # noqa: E402

SETTINGS = {"path": "settings.json"}
CALLS = [
    ("store|load", SETTINGS),
    ("store|get", {**SETTINGS, "key": "agreement_accepted_version"}),
    ("app|version", {}),
    ("window|is_maximized", {}),
    ("get_overview", {}),
    ("get_schedule", {"filter": None}),
    ("get_standings", {}),
    ("get_teams", {}),
    ("get_favorites", {}),
    ("refresh_scores", {}),
    ("get_bracket", {}),
    ("get_predictions", {}),
    ("get_prediction_stats", {}),
    ("get_pick_hints", {}),
    ("get_ai_track_record", {}),
    ("get_ai_config", {}),
    ("get_all_config", {}),
    ("get_system_info", {}),
    ("autostart|is_enabled", {}),
]


def invoke(session, cmd, args):
    return session.execute_async(INVOKE, cmd, args)


def main():
    binary, environment, work, output = sys.argv[1:5]
    env = {**os.environ, **json.loads(Path(environment).read_text()),
           "KICKDESK_E2E_BINARY": binary, "KICKDESK_E2E_RECORD": str(Path(work) / "recording")}
    driver = Driver(env, Path(work) / "recording.log")
    try:
        session = driver.new_session(str(LAUNCHER))
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if session.execute("return typeof window.__KICKDESK__ === 'object'"):
                schedule = invoke(session, "get_schedule", {"filter": None})
                if schedule.get("ok") and schedule.get("value"):
                    break
            time.sleep(0.2)
        else:
            sys.exit("the desktop program stored no matches within 60 s")
        # The analysis page asks for one match at a time.
        calls = CALLS + [("get_match_analysis", {"matchId": match["id"]})
                         for match in schedule["value"]]
        answers = [{"cmd": cmd, "args": args, **invoke(session, cmd, args)} for cmd, args in calls]
        Path(output).write_text(json.dumps(answers, ensure_ascii=False))
        session.delete()
    finally:
        driver.stop()


if __name__ == "__main__":
    main()
