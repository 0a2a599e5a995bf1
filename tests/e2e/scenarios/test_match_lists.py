"""The scores and schedule pages over the group-stage document, for a user who accepted the
agreement before: the tab counts, the filters by keyword, group and stage, and spoiler-free mode."""

import unittest

from harness import current_scenario
from harness.app import App, wait_until
from harness.page import choose_filter, clear_filter, texts, type_into
from harness.servers import fixture_json, schedule_server

FIXTURE = "openfootball/worldcup-2026-group-stage.json"
SPOILER_ON = "开启防剧透（隐藏比分）"
SPOILER_OFF = "防剧透已开启（比分已隐藏）"


def count_matches(condition):
    return sum(1 for match in fixture_json(FIXTURE)["matches"] if condition(match))


class MatchLists(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))
        matches = fixture_json(FIXTURE)["matches"]
        wait_until(lambda: len(cls.app.invoke("get_schedule")) == len(matches), timeout=20,
                   what="the schedule to load")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def texts(self, selector):
        return texts(self.app, selector)

    def open_schedule(self):
        self.app.session.navigate("kickdesk://app/schedule")
        wait_until(lambda: self.texts(".schedule-row"), timeout=20, what="the schedule rows")

    def choose(self, filter_label, option):
        choose_filter(self.app, filter_label, option)

    def clear(self, filter_label):
        clear_filter(self.app, filter_label)

    def wait_for_rows(self, expected):
        """Waits for the table to show this many rows; answers their stage tags."""
        wait_until(lambda: len(self.texts(".schedule-row")) == expected, what=f"{expected} rows")
        self.assertEqual(self.texts(".schedule-footer span")[0],
                         f"共 {len(fixture_json(FIXTURE)['matches'])} 场 · 当前显示 {expected} 场")
        return self.texts(".schedule-row .stage-tag")

    def test_01_scores_tabs_count_the_document(self):
        matches = fixture_json(FIXTURE)["matches"]
        finished = sum(1 for match in matches if match.get("score"))
        self.app.session.navigate("kickdesk://app/scores")
        expected = [f"全部 {len(matches)}", "进行中 0", f"已结束 {finished}", f"未开始 {len(matches) - finished}"]
        wait_until(lambda: all(any(label == text for text in self.texts("button, [role=tab], .ant-segmented-item"))
                               for label in expected), timeout=20, what=f"the tabs {expected}")

    def test_02_keyword_finds_brazil_by_code(self):
        self.open_schedule()
        type_into(self.app, "搜索球队 / 场馆…", "BRA")
        brazil = sum(1 for match in fixture_json(FIXTURE)["matches"] if "Brazil" in (match["team1"], match["team2"]))
        wait_until(lambda: len(self.texts(".schedule-row")) == brazil, what=f"{brazil} rows")
        self.assertTrue(all("巴西" in row for row in self.texts(".schedule-row")))

    def test_03_group_stage_and_keyword_filters_combine(self):
        self.open_schedule()
        self.choose("小组", "C 组")
        tags = self.wait_for_rows(count_matches(lambda m: m.get("group") == "Group C"))
        self.assertEqual(set(tags), {"C 组"})

        type_into(self.app, "搜索球队 / 场馆…", "BRA")
        self.wait_for_rows(count_matches(lambda m: m.get("group") == "Group C" and "Brazil" in (m["team1"], m["team2"])))
        self.assertTrue(all("巴西" in row for row in self.texts(".schedule-row")))

        # a group match is never a quarter-final
        self.choose("阶段", "1/4 决赛")
        wait_until(lambda: self.texts(".schedule-empty") == ["暂无赛程数据（首次启动会自动联网预载）"],
                   what="the empty result")
        self.assertEqual(self.wait_for_rows(0), [])

        # the stage alone: the quarter-finals, then the round of 32 and the final
        self.clear("小组")
        type_into(self.app, "搜索球队 / 场馆…", "")
        self.assertEqual(set(self.wait_for_rows(count_matches(lambda m: m["round"] == "Quarter-final"))), {"1/4 决赛"})
        for label, round_name in (("32 强", "Round of 32"), ("决赛", "Final")):
            self.choose("阶段", label)
            self.assertEqual(set(self.wait_for_rows(count_matches(lambda m: m["round"] == round_name))), {label})

        self.clear("阶段")
        self.wait_for_rows(len(fixture_json(FIXTURE)["matches"]))

    def test_04_spoiler_free_hides_the_scores(self):
        self.open_schedule()
        self.assertTrue(self.texts(".schedule-score-value"))
        self.app.session.execute(f"document.querySelector('[aria-label=\"{SPOILER_ON}\"]').click()")
        wait_until(lambda: self.texts(".schedule-score-value") == [], what="the scores to hide")
        self.assertIn("··", self.texts(".schedule-score-placeholder"))
        self.app.session.execute(f"document.querySelector('[aria-label=\"{SPOILER_OFF}\"]').click()")
        wait_until(lambda: self.texts(".schedule-score-value"), what="the scores to show again")
