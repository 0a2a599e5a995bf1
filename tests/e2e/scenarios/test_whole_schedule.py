"""The scores and schedule pages over the final document, for a user who accepted the agreement
before: the scores page's tabs and cards count every match, and each of the 104 matches can be
found on the schedule by a team's code, and by its group or stage."""

import unittest

from harness import current_scenario
from harness.app import App, wait_until
from harness.page import busy, choose_filter, clear_filter, count, texts, type_into
from harness.servers import schedule_server

SEARCH = "搜索球队 / 场馆…"
STAGE_LABELS = {"group": "小组赛", "round_of_32": "32 强", "round_of_16": "16 强", "quarter": "1/4 决赛",
                "semi": "半决赛", "third_place": "季军赛", "final": "决赛"}

# Each shown row as date, home name and away name.
ROWS = """
return [...document.querySelectorAll(".schedule-row")].map((row) => [
  row.querySelector(".schedule-date").textContent,
  ...[...row.querySelectorAll(".schedule-team-name")].map((name) => name.textContent),
]);
"""


class WholeSchedule(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("final"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))
        wait_until(lambda: len(cls.app.invoke("get_schedule")) == 104, timeout=20, what="the final schedule")
        cls.matches = cls.app.invoke("get_schedule")
        cls.names = {team["code"]: team["nameZh"] for team in cls.app.invoke("get_teams")}

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def row_of(self, match):
        return (match["beijingKickoff"].split(" ")[0], self.names.get(match["home"], match["home"]),
                self.names.get(match["away"], match["away"]))

    def rows_of(self, matches):
        return sorted(self.row_of(match) for match in matches)

    def shown_rows(self):
        """The rows of the table, once it holds all of them."""
        return None if busy(self.app) else sorted(map(tuple, self.app.session.execute(ROWS)))

    def searched_text(self, match):
        """What the keyword is looked for in: both names, both codes and the venue."""
        return " ".join((self.names.get(match["home"], match["home"]), self.names.get(match["away"], match["away"]),
                         match["home"], match["away"], match["venue"]))

    def wait_for_rows(self, matches, what):
        """Waits for the table to show exactly these matches; answers their rows."""
        expected = self.rows_of(matches)
        wait_until(lambda: self.shown_rows() == expected, what=f"the {len(expected)} rows of {what}")
        self.assertEqual(texts(self.app, ".schedule-footer span")[0], f"共 104 场 · 当前显示 {len(matches)} 场")
        return set(expected)

    def open_schedule(self):
        self.app.session.navigate("kickdesk://app/schedule")
        self.wait_for_rows(self.matches, "the whole schedule")

    def test_01_the_scores_tabs_and_cards_count_every_match(self):
        self.app.session.navigate("kickdesk://app/scores")
        expected = ["全部 104", "进行中 0", "已结束 104", "未开始 0"]
        wait_until(lambda: texts(self.app, ".scores-tab") == expected, timeout=20, what=f"the tabs {expected}")
        wait_until(lambda: count(self.app, ".scores-grid .match-card") == 104, what="104 cards under 全部")
        self.app.session.execute(
            "[...document.querySelectorAll('.scores-tab')].find((t) => t.textContent === '已结束 104').click()")
        wait_until(lambda: count(self.app, ".scores-grid .match-card") == 104, what="104 cards under 已结束")

    def test_02_every_match_is_found_by_a_team_code(self):
        self.open_schedule()
        found = set()
        for code in sorted({match["home"] for match in self.matches} | {match["away"] for match in self.matches}):
            type_into(self.app, SEARCH, code)
            found |= self.wait_for_rows([m for m in self.matches if code in self.searched_text(m)], code)
        self.assertEqual(found, set(self.rows_of(self.matches)))
        type_into(self.app, SEARCH, "")
        self.wait_for_rows(self.matches, "the whole schedule")

    def test_03_every_match_is_found_by_its_group_or_stage(self):
        self.open_schedule()
        found = set()
        for group in sorted({match["group"] for match in self.matches if match["group"]}):
            choose_filter(self.app, "小组", f"{group} 组")
            found |= self.wait_for_rows([m for m in self.matches if m["group"] == group], f"group {group}")
        clear_filter(self.app, "小组")
        for stage, label in STAGE_LABELS.items():
            choose_filter(self.app, "阶段", label)
            in_stage = [m for m in self.matches if m["stage"] == stage]
            self.assertTrue(in_stage, stage)
            found |= self.wait_for_rows(in_stage, label)
        clear_filter(self.app, "阶段")
        self.assertEqual(found, set(self.rows_of(self.matches)))
        self.wait_for_rows(self.matches, "the whole schedule")
