"""The scores and schedule pages over the group-stage document, for a user who accepted the
agreement before: the tab counts, the keyword filter and spoiler-free mode."""

import json
import unittest

from harness import current_scenario
from harness.app import App, wait_until
from harness.servers import fixture_json, schedule_server

FIXTURE = "openfootball/worldcup-2026-group-stage.json"
SPOILER_ON = "开启防剧透（隐藏比分）"
SPOILER_OFF = "防剧透已开启（比分已隐藏）"

TEXTS = "return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent.trim())"

# Types into the React-controlled input with this placeholder.
TYPE_INTO = """
const input = document.querySelector(`input[placeholder="${arguments[0]}"]`);
Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, arguments[1]);
input.dispatchEvent(new Event("input", { bubbles: true }));
"""


class MatchLists(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.data_dir.mkdir(parents=True, exist_ok=True)
        (cls.scenario.data_dir / "settings.json").write_text(
            json.dumps({"agreement_accepted_version": "v1.1"}), encoding="utf-8")
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))
        matches = fixture_json(FIXTURE)["matches"]
        wait_until(lambda: len(cls.app.invoke("get_schedule")) == len(matches), timeout=20,
                   what="the schedule to load")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def texts(self, selector):
        return self.app.session.execute(TEXTS, selector)

    def open_schedule(self):
        self.app.session.navigate("kickdesk://app/schedule")
        wait_until(lambda: self.texts(".schedule-row"), timeout=20, what="the schedule rows")

    def test_01_scores_tabs_count_the_document(self):
        matches = fixture_json(FIXTURE)["matches"]
        finished = sum(1 for match in matches if match.get("score"))
        self.app.session.navigate("kickdesk://app/scores")
        expected = [f"全部 {len(matches)}", "进行中 0", f"已结束 {finished}", f"未开始 {len(matches) - finished}"]
        wait_until(lambda: all(any(label == text for text in self.texts("button, [role=tab], .ant-segmented-item"))
                               for label in expected), timeout=20, what=f"the tabs {expected}")

    def test_02_keyword_finds_brazil_by_code(self):
        self.open_schedule()
        self.app.session.execute(TYPE_INTO, "搜索球队 / 场馆…", "BRA")
        brazil = sum(1 for match in fixture_json(FIXTURE)["matches"] if "Brazil" in (match["team1"], match["team2"]))
        wait_until(lambda: len(self.texts(".schedule-row")) == brazil, what=f"{brazil} rows")
        self.assertTrue(all("巴西" in row for row in self.texts(".schedule-row")))

    def test_03_spoiler_free_hides_the_scores(self):
        self.open_schedule()
        self.assertTrue(self.texts(".schedule-score-value"))
        self.app.session.execute(f"document.querySelector('[aria-label=\"{SPOILER_ON}\"]').click()")
        wait_until(lambda: self.texts(".schedule-score-value") == [], what="the scores to hide")
        self.assertIn("··", self.texts(".schedule-score-placeholder"))
        self.app.session.execute(f"document.querySelector('[aria-label=\"{SPOILER_OFF}\"]').click()")
        wait_until(lambda: self.texts(".schedule-score-value"), what="the scores to show again")
