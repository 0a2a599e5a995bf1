"""The picks page on an evening of the group stage: a pick on the card with its saved dialog, more
in the batch dialog, the later document revealing them as hits and misses in the record and the
tables (spoiler-free mode masking only the actual results); two days later, without a token, the
overdue picks point to the data-source setting, and with one the page fetches their results from
football-data once, and not again on a second visit within 90 s; the batch dialog opened again
starts from its first match."""

import time
import unittest
from datetime import datetime, timezone

from harness import current_scenario, page
from harness.app import App, wait_until
from harness.servers import fixture_json, football_data_server, schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
SPOILER_ON = "开启防剧透（隐藏比分）"
SPOILER_OFF = "防剧透已开启（比分已隐藏）"
TOKEN = "e2e-football-data-token"
# An hour before Ecuador v Curaçao, the first match the group-stage document has no result for
EVENING = "@2026-06-20 23:00:00"
EVENING_INSTANT = datetime(2026, 6, 20, 23, tzinfo=timezone.utc)
# Every pick of the evening kicked off more than three hours before this
TWO_DAYS_LATER = "@2026-06-22 12:00:00"
# Belgium v Iran, still being played as far as the feed knows
FEED_LIVE = ("BEL", "IRN")

GREEN = "rgb(0, 193, 106)"

TEXTS = "return [...document.querySelectorAll(arguments[0])].map((e) => e.textContent.trim())"

# The border width and colour, text colour and font size of each element matching the selector.
LOOKS = """
return [...document.querySelectorAll(arguments[0])].map((e) => {
  const style = getComputedStyle(e);
  return { border: [style.borderTopWidth, style.borderTopColor], color: style.color, size: style.fontSize };
});
"""

# Clicks the first element matching the selector whose text is exactly the given one; false when none.
CLICK = """
const element = [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.trim() === arguments[1]);
if (!element) return false;
element.click();
return true;
"""

# The cells of every row of the open (0) or revealed (1) picks table.
TABLE_ROWS = """
const table = document.querySelectorAll(".picks-table-card")[arguments[0]]?.querySelector("table");
return table ? [...table.tBodies[0].rows].map((row) => [...row.cells].map((cell) => cell.textContent.trim())) : [];
"""

# Presses an outcome ("主", "平", "客") in the batch dialog's row of a match; answers the row's
# pressed outcomes, or null while the row is not shown.
BATCH_ROW = """
const row = [...document.querySelectorAll(".batch-row")].find((r) => r.querySelector(".batch-teams").textContent === arguments[0]);
if (!row) return null;
if (arguments[1]) [...row.querySelectorAll(".batch-button")].find((b) => b.textContent === arguments[1]).click();
return [...row.querySelectorAll('.batch-button[aria-pressed="true"]')].map((b) => b.textContent);
"""

# The batch dialog's state ("closed", "moving" while it opens or closes, "open") and the teams of
# the first of its rows in view.
BATCH_DIALOG = """
const dialog = document.querySelector(".batch-dialog");
const wrap = dialog?.closest(".ant-modal-wrap");
if (!dialog || getComputedStyle(wrap).display === "none") return { state: "closed" };
if (dialog.closest(".ant-zoom-enter, .ant-zoom-appear, .ant-zoom-leave")) return { state: "moving" };
const list = dialog.querySelector(".batch-list").getBoundingClientRect();
const first = [...dialog.querySelectorAll(".batch-row")].find((row) => row.getBoundingClientRect().top >= list.top - 1);
return { state: "open", first: first?.querySelector(".batch-teams").textContent };
"""

# Presses the batch dialog's "完成" and, in the same moment, "批量预测" again.
REOPEN_AT_ONCE = """
[...document.querySelectorAll(".ant-modal-footer button")].find((b) => b.textContent.trim() === "完成").click();
[...document.querySelectorAll(".predict-batch-button")].find((b) => b.textContent.trim() === "批量预测").click();
"""


class Picks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        cls.schedule = cls.scenario.serve(schedule_server("group-stage"))
        feed_matches = fixture_json("football-data/wc-2026-matches-final.json")["matches"]
        live = next(index for index, match in enumerate(feed_matches)
                    if (match["homeTeam"]["tla"], match["awayTeam"]["tla"]) == FEED_LIVE)
        cls.feed = cls.scenario.serve(football_data_server(live=[live]))
        cls.app = cls.start("evening", EVENING)
        wait_until(lambda: len(cls.app.invoke("get_schedule")) == 104, timeout=20, what="the schedule to load")
        cls.names = {team["code"]: team["nameZh"] for team in cls.app.invoke("get_teams")}
        cls.matches = {(m["home"], m["away"]): m for m in cls.app.invoke("get_schedule")}

    @classmethod
    def start(cls, name, clock):
        app = App(cls.scenario, cls.scenario.app_env(schedule=cls.schedule.url("/worldcup.json"),
                                                     football_data=cls.feed.base,
                                                     extra={"KICKDESK_E2E_FAKETIME": clock, "TZ": "UTC"}),
                  name=name)
        wait_until(lambda: app.session.execute(TEXTS, ".overview-page"), timeout=20, what="the start page")
        return app

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def texts(self, selector):
        return self.app.session.execute(TEXTS, selector)

    def click(self, selector, text):
        wait_until(lambda: self.app.session.execute(CLICK, selector, text), what=f"{text!r} to click")

    def rows(self, table):
        return self.app.session.execute(TABLE_ROWS, table)

    def versus(self, home, away):
        return f"{self.names[home]} vs {self.names[away]}"

    def open_picks(self):
        self.app.session.navigate("kickdesk://app/predict")
        wait_until(lambda: self.texts(".picks-table-card"), timeout=20, what="the picks page")

    def test_01_a_pick_on_the_card_is_saved_and_celebrated(self):
        self.open_picks()
        self.assertEqual(self.texts(".predict-rate-value"), ["0%"])
        self.assertEqual(self.texts(".predict-title-name"), ["民间预测家"])
        track = self.app.invoke("get_ai_track_record")
        self.assertGreater(track["revealed"], 0)
        self.assertEqual(self.texts(".predict-ai-record"),
                         [f"AI 命中率（同口径回测）{track['hitRate']}%（{track['hits']}/{track['revealed']}）"])

        first = self.matches[("ECU", "CUW")]
        self.assertEqual(self.texts(".pick-team"), [self.names["ECU"], self.names["CUW"]])
        self.assertEqual(self.texts(".pick-box-top > span"),
                         [f"{first['group']} 组 · 北京时间 {first['beijingKickoff']}", "未开赛"])
        hint = next(h for h in self.app.invoke("get_pick_hints") if h["matchId"] == first["id"])
        shares = [("HOME_WIN", hint["homeWinProb"]), ("DRAW", hint["drawProb"]), ("AWAY_WIN", hint["awayWinProb"])]
        favored, share = max(shares, key=lambda pair: pair[1])  # the first of equal shares
        label = {"HOME_WIN": f"{self.names['ECU']}胜", "DRAW": "平局", "AWAY_WIN": f"{self.names['CUW']}胜"}[favored]
        self.assertTrue(self.texts(".pick-hint-head")[0].endswith(f"模型看好：{label}"))
        self.assertEqual(self.texts(".pick-hint-favored"), [f"{share}%"])
        # the whole hint box, its figures included, is in 11 px text
        self.assertEqual({look["size"] for look in self.app.session.execute(LOOKS, ".pick-hint, .pick-hint *")},
                         {"11px"})

        self.click(".predict-next-button", "换一场")
        wait_until(lambda: self.texts(".pick-team") == [self.names["TUN"], self.names["JPN"]], what="the next match")
        self.click(".pick-button", f"{self.names['TUN']}胜")
        wait_until(lambda: self.texts(".pick-saved-title") == ["好棒！预测已锁定"], what="the saved dialog")
        self.click(".pick-saved button", "知道啦")
        wait_until(lambda: not self.texts(".pick-saved-title"), what="the saved dialog to close")
        wait_until(lambda: self.texts(".pick-button-chosen") == [f"{self.names['TUN']}胜我猜这个"], what="the chosen outcome")
        tunisia = self.matches[("TUN", "JPN")]
        self.assertEqual(self.rows(0), [[self.versus("TUN", "JPN"), "主胜", tunisia["beijingKickoff"], "待揭晓"]])

    def test_02_the_batch_dialog_picks_several_at_once(self):
        self.click(".predict-batch-button", "批量预测")
        upcoming = [m for m in self.matches.values() if m["status"] == "SCHEDULED"
                    and datetime.fromisoformat(m["utcKickoff"].replace("Z", "+00:00")) > EVENING_INSTANT]
        wait_until(lambda: len(self.texts(".batch-row")) == len(upcoming), what="a row per upcoming match")
        self.assertEqual(self.texts(".batch-teams")[0], self.versus("ECU", "CUW"))
        self.assertEqual(self.app.session.execute(BATCH_ROW, self.versus("TUN", "JPN"), None), ["主"])
        for (home, away), outcome in ((("ECU", "CUW"), "平"), (("ESP", "KSA"), "主"), (("BEL", "IRN"), "客")):
            self.app.session.execute(BATCH_ROW, self.versus(home, away), outcome)
            wait_until(lambda: self.app.session.execute(BATCH_ROW, self.versus(home, away), None) == [outcome],
                       what=f"{outcome} pressed for {home}")
        # a chosen outcome stands out in a 2 px green border with green text
        chosen = self.app.session.execute(LOOKS, '.batch-button[aria-pressed="true"]')
        self.assertEqual(len(chosen), 4)
        for look in chosen:
            self.assertEqual((look["border"], look["color"]), (["2px", GREEN], GREEN))
        self.click(".ant-modal-footer button", "完成")
        wait_until(lambda: self.rows(0) == [
            [self.versus("ECU", "CUW"), "平", self.matches[("ECU", "CUW")]["beijingKickoff"], "待揭晓"],
            [self.versus("TUN", "JPN"), "主胜", self.matches[("TUN", "JPN")]["beijingKickoff"], "待揭晓"],
            [self.versus("ESP", "KSA"), "主胜", self.matches[("ESP", "KSA")]["beijingKickoff"], "待揭晓"],
            [self.versus("BEL", "IRN"), "客胜", self.matches[("BEL", "IRN")]["beijingKickoff"], "待揭晓"],
        ], what="the four open picks in kick-off order")
        # the table follows the dialog's picks at once, the record the load after it closes
        wait_until(lambda: self.texts(".predict-waiting") == ["4 场待揭晓"], what="the record to count four open picks")

    def test_03_the_later_document_reveals_hits_and_misses(self):
        self.app.record_events("schedule-ready")
        self.app.clear_events("schedule-ready")
        self.schedule.serve_moment("knockouts")
        self.app.invoke("reload_schedule")
        self.app.wait_for_event("schedule-ready", None, timeout=20)
        self.open_picks()
        revealed = [
            [self.versus("BEL", "IRN"), "客胜", "平", "✗ 未中"],
            [self.versus("ESP", "KSA"), "主胜", "主胜", "✓ 猜中"],
            [self.versus("TUN", "JPN"), "主胜", "客胜", "✗ 未中"],
            [self.versus("ECU", "CUW"), "平", "平", "✓ 猜中"],
        ]
        wait_until(lambda: self.rows(1) == revealed, what="the revealed picks, latest first")
        self.assertEqual(self.rows(0), [])
        self.assertEqual(self.texts(".picks-table-card .predict-empty"), ["还没有进行中的预测，去上面猜一场吧～"])
        self.assertEqual(self.texts(".predict-rate-value"), ["50%"])
        self.assertEqual(self.texts(".stat-cell-value"), ["4", "2", "1"])

        self.click(f'[aria-label="{SPOILER_ON}"]', "")
        wait_until(lambda: self.rows(1) == [row[:2] + ["··", row[3]] for row in revealed],
                   what="the actual results to hide")
        self.assertEqual(self.texts(".stat-cell-value"), ["4", "2", "1"])
        self.click(f'[aria-label="{SPOILER_OFF}"]', "")
        wait_until(lambda: self.rows(1) == revealed, what="the actual results to show again")

    def test_04_overdue_picks_without_a_token_point_to_the_data_source(self):
        # Two days later the sources still serve the group-stage document: the picks wait for results.
        self.app.stop()
        self.schedule.serve_moment("group-stage")
        self.__class__.app = self.start("two-days-later", TWO_DAYS_LATER)
        wait_until(lambda: not any(pick["revealed"] for pick in self.app.invoke("get_predictions")), timeout=20,
                   what="the group-stage document to take the results back")
        self.open_picks()
        banner = wait_until(lambda: self.texts(".token-banner"), what="the token banner")[0]
        self.assertTrue(banner.startswith("有 4 场已结束的预测还没揭晓—— 赛果需要联网数据源。"), banner)
        self.assertEqual(self.texts(".predict-section-head button"), [])
        self.click(".token-banner button", "去设置")
        wait_until(lambda: page.pathname(self.app) == "/settings", what="the settings route")
        self.assertEqual(self.app.session.execute("return history.state?.usr"), {"focus": "dataSource"})
        wait_until(lambda: self.app.session.execute("return document.activeElement?.getAttribute('aria-label')")
                   == "football-data API Token", what="the settings page's token field to take the focus")
        self.assertEqual(self.feed.requests, [])

    def test_05_with_a_token_the_page_fetches_results_once_per_90_seconds(self):
        self.app.invoke("set_config", {"key": "football_data_token", "value": TOKEN})
        self.open_picks()
        wait_until(lambda: len(self.feed.requests) == 1, timeout=20, what="one request to football-data")
        self.assertEqual(self.feed.requests[0]["headers"].get("X-Auth-Token"), TOKEN)
        # the feed finished three of the matches; Belgium v Iran is still on, so its pick stays overdue
        wait_until(lambda: self.rows(1) == [
            [self.versus("ESP", "KSA"), "主胜", "主胜", "✓ 猜中"],
            [self.versus("TUN", "JPN"), "主胜", "客胜", "✗ 未中"],
            [self.versus("ECU", "CUW"), "平", "平", "✓ 猜中"],
        ], timeout=20, what="the results the feed brought")
        self.assertEqual(self.rows(0), [[self.versus("BEL", "IRN"), "客胜",
                                         self.matches[("BEL", "IRN")]["beijingKickoff"], "进行中"]])
        self.assertEqual(self.texts(".predict-rate-value"), ["66%"])
        self.assertEqual(self.texts(".predict-section-head button"), ["刷新赛果"])
        self.assertEqual(self.texts(".token-banner"), [])
        self.scenario.window_shot("picks", MAIN_TITLE)

        self.app.session.navigate("kickdesk://app/overview")
        wait_until(lambda: self.texts(".overview-page"), timeout=20, what="the overview")
        self.open_picks()
        wait_until(lambda: self.rows(0), what="the open picks")
        time.sleep(3)
        self.assertEqual(len(self.feed.requests), 1)

    def batch_dialog(self):
        return self.app.session.execute(BATCH_DIALOG)

    def test_06_the_batch_dialog_opened_again_starts_from_its_first_match(self):
        self.open_picks()
        self.click(".predict-batch-button", "批量预测")
        wait_until(lambda: self.batch_dialog()["state"] == "open" and len(self.texts(".batch-row")) > 10,
                   what="the batch dialog")
        first = self.texts(".batch-teams")[0]
        self.assertEqual(self.batch_dialog()["first"], first)
        self.app.session.execute("const list = document.querySelector('.batch-list'); list.scrollTop = list.scrollHeight")
        wait_until(lambda: self.batch_dialog()["first"] != first, what="the list scrolled to its end")
        self.click(".ant-modal-footer button", "完成")
        wait_until(lambda: self.batch_dialog()["state"] == "closed", what="the batch dialog to close")

        self.click(".predict-batch-button", "批量预测")
        wait_until(lambda: self.batch_dialog()["state"] == "open", what="the batch dialog again")
        self.assertEqual(self.batch_dialog()["first"], first)

        # also when opened again while it is still closing
        self.app.session.execute("const list = document.querySelector('.batch-list'); list.scrollTop = list.scrollHeight")
        wait_until(lambda: self.batch_dialog()["first"] != first, what="the list scrolled to its end")
        self.app.session.execute(REOPEN_AT_ONCE)
        wait_until(lambda: self.batch_dialog()["state"] == "open", what="the batch dialog opened at once again")
        self.assertEqual(self.batch_dialog()["first"], first)
