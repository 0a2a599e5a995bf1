"""The analysis page with the user's own model, a fake OpenAI-compatible service on loopback: the
first question opens the set-up dialog, the connection test and saving, a generated assessment in
Markdown, a reasoning block left out, a quick question, a refused key, the profile copied out and
pasted back, clearing, the page opened from a finished and from a future match's card with a pick,
and the key kept out of the console, the log and the page. The clock is set inside the group stage;
the window shots are kept for the documentation."""

import json
import subprocess
import unittest

from harness import current_scenario
from harness.app import App, console_problems, wait_until
from harness.page import click_text, text_of, text_shown
from harness.servers import ModelServer, schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
CLOCK = "@2026-06-20 12:00:00"
API_KEY = "sk-e2e-0c9f1d7a5b3e"
MODEL = "fake-model"
INSIGHT_PROMPT = ("请基于以上本场数据（实力评分、胜负概率、近期战绩、数据对比），用 4-6 句话客观解读这场比赛："
                  "两队近期状态与特点、数据上的强弱对比，以及这场的看点。")
ASSESSMENT = "| 指标 | 主队 | 客队 |\n| --- | --- | --- |\n| 积分 | 6 | 3 |\n\n**主队**状态更好，注意 <b>不是标签</b> 这段。"
QUESTION_TEXTAREA = "问问球队近期状态、战术特点等资讯类问题…（不提供任何投注建议）"

# Types into the React-controlled field with this selector.
TYPE_INTO = """
const field = document.querySelector(arguments[0]);
const prototype = field instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
Object.getOwnPropertyDescriptor(prototype, "value").set.call(field, arguments[1]);
field.dispatchEvent(new Event("input", { bubbles: true }));
"""

# Chooses a preset in the dialog's provider choice, as a press and a click would.
CHOOSE_PRESET = """
const choice = document.querySelector(".ai-config-form .ant-select");
choice.dispatchEvent(new MouseEvent("mousedown", { bubbles: true }));
const option = [...document.querySelectorAll(".ant-select-dropdown .ant-select-item-option")]
  .find((o) => o.textContent === arguments[0]);
if (!option) return false;
option.click();
return true;
"""

FIELDS = """
const value = (id) => document.getElementById(id)?.value ?? null;
return {
  preset: document.querySelector(".ai-config-form .ant-select-content")?.textContent ?? null,
  baseUrl: value("ai-config-base-url"), model: value("ai-config-model"), apiKey: value("ai-config-api-key"),
};
"""

# Opens the last match card whose state word is this one (the last scheduled one lies ahead).
OPEN_CARD = """
const card = [...document.querySelectorAll(".match-card-clickable")]
  .filter((c) => c.querySelector(".match-card-state")?.textContent.trim() === arguments[0]).pop();
if (!card) return null;
const names = [...card.querySelectorAll(".team-score-name")].map((n) => n.textContent.trim());
card.click();
return names;
"""

# What another program finds on the desktop's clipboard.
READ_CLIPBOARD = """
import gi
gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk
print(Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text() or "", end="")
"""


class Analysis(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.model = cls.scenario.serve(ModelServer())
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json"),
                                                         extra={"KICKDESK_E2E_FAKETIME": CLOCK, "TZ": "UTC"}))
        wait_until(lambda: cls.app.invoke("get_schedule"), timeout=20, what="the schedule to load")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    # --- helpers ---------------------------------------------------------------------------------

    def run_js(self, script, *args):
        return self.app.session.execute(script, *args)

    def click(self, text, among=None):
        wait_until(lambda: click_text(self.app, text, among), what=f"「{text}」 to click")

    def wait_for_text(self, text, timeout=15):
        wait_until(lambda: text_shown(self.app, text), timeout=timeout, what=f"「{text}」")

    def text_of(self, selector):
        return text_of(self.app, selector)

    def dialog_open(self):
        return self.run_js("return !!document.querySelector('.ai-config')")

    def fields(self):
        return self.run_js(FIELDS)

    def assert_key_left_the_page(self):
        """At once: the dialog shows what it held until its closing animation has ended."""
        self.assertFalse(API_KEY in self.run_js("return document.documentElement.outerHTML"),
                         "the typed key is still in the page")

    def open_page(self):
        self.app.session.navigate("kickdesk://app/analysis")
        wait_until(lambda: self.text_of(".analysis-probability"), timeout=20, what="the analysis")

    def answer_text(self, card):
        return wait_until(lambda: self.text_of(f".{card} .md-body"), timeout=20, what=f"the answer in {card}")

    # --- the story -------------------------------------------------------------------------------

    def test_01_first_question_opens_the_dialog_and_a_tested_profile_is_saved(self):
        self.open_page()
        self.wait_for_text("尚未配置 AI 模型")
        self.click("两队近期状态如何？")
        wait_until(self.dialog_open, what="the set-up dialog")
        self.assertEqual(self.model.requests, [])
        wait_until(lambda: self.fields()["preset"] == "DeepSeek（深度求索）", what="the deepseek preset")

        wait_until(lambda: self.run_js(CHOOSE_PRESET, "自定义（OpenAI 兼容）"), what="the free-form preset")
        wait_until(lambda: self.fields()["preset"] == "自定义（OpenAI 兼容）", what="the free-form preset chosen")
        self.run_js(TYPE_INTO, "#ai-config-base-url", self.model.url("/v1"))
        self.run_js(TYPE_INTO, "#ai-config-model", MODEL)
        self.run_js(TYPE_INTO, "#ai-config-api-key", API_KEY)
        self.click("测试连接")
        self.wait_for_text("✓ 模型回复：你好，我在听。")
        self.wait_for_text("连接成功")
        headers = {name.lower(): value for name, value in self.model.requests[-1]["headers"].items()}
        self.assertEqual(headers["authorization"], f"Bearer {API_KEY}")

        self.click("保存")
        self.wait_for_text("AI 模型已配置")
        self.assert_key_left_the_page()
        wait_until(lambda: not self.dialog_open(), what="the dialog to close")
        self.wait_for_text(f"模型：{MODEL}")
        self.assertFalse(text_shown(self.app, "尚未配置 AI 模型"))
        self.assertNotIn(API_KEY, self.run_js("return document.documentElement.outerHTML"))

    def test_02_assessment_sends_the_match_data_and_shows_markdown(self):
        self.model.reply_with(ASSESSMENT)
        self.click("生成 AI 评估")
        wait_until(lambda: self.run_js("return !!document.querySelector('.analysis-assessment .md-body table')"),
                   timeout=20, what="the assessment table")
        prompt = self.model.prompts()[-1]
        self.assertTrue(prompt.startswith("【本场数据（踢讯用统计模型算得，是你唯一可引用的事实来源）】\n{"), prompt)
        self.assertIn('"胜负概率": {', prompt)
        self.assertIn(f"【用户问题】\n{INSIGHT_PROMPT}\n\n", prompt)
        self.assertEqual(self.text_of(".analysis-assessment .md-body strong"), "主队")
        self.assertIn("<b>不是标签</b>", self.answer_text("analysis-assessment"))
        self.assertFalse(self.run_js("return !!document.querySelector('.analysis-assessment .md-body b')"))
        self.assertEqual(self.text_of(".analysis-assessment .ai-answer-footnote"),
                         "✨ 本内容由 AI 生成，仅供参考，不构成投注 / 竞猜建议")
        self.scenario.window_shot("analysis", MAIN_TITLE)

    def test_03_a_reasoning_block_is_left_out(self):
        self.model.reply_with("<think>先比较两队的积分\n再看进球</think>\n\n两队**势均力敌**。")
        self.click("重新生成")
        wait_until(lambda: "势均力敌" in (self.text_of(".analysis-assessment .md-body") or ""), timeout=20,
                   what="the new assessment")
        self.assertEqual(self.text_of(".analysis-assessment .md-body"), "两队势均力敌。")

    def test_04_a_quick_question_fills_the_text_area_and_is_answered(self):
        self.model.reply_with("两队近期都是**两胜一平**。")
        self.click("数据上谁更占优，为什么？")
        wait_until(lambda: "两胜一平" in (self.text_of(".analysis-follow-up .md-body") or ""), timeout=20,
                   what="the follow-up answer")
        self.assertEqual(self.run_js(f"return document.querySelector('textarea[placeholder=\"{QUESTION_TEXTAREA}\"]').value"),
                         "数据上谁更占优，为什么？")
        self.assertIn("【用户问题】\n数据上谁更占优，为什么？\n\n", self.model.prompts()[-1])

    def test_05_a_refused_key_shows_the_back_ends_message(self):
        self.model.refuse(401, {"error": {"message": "Incorrect API key provided"}})
        self.click("提问")
        answer = wait_until(lambda: (t := self.text_of(".analysis-follow-up .md-body")) and t.startswith("出错了：") and t,
                            timeout=20, what="the failure as the answer")
        self.assertIn("AI 接口返回 401 Unauthorized（请检查 API Key / 模型名 / 接口地址）", answer)
        self.assertIn("Incorrect API key provided", answer)
        self.model.reply_with("你好，我在听。")

    def test_06_the_stored_profile_reopens_without_its_key_and_travels_as_text(self):
        self.click(f"模型：{MODEL}", ".analysis-follow-up *")
        wait_until(self.dialog_open, what="the set-up dialog")
        wait_until(lambda: self.fields()["model"] == MODEL, what="the stored profile")
        stored = {"preset": "自定义（OpenAI 兼容）", "baseUrl": self.model.url("/v1"), "model": MODEL}
        self.assertEqual(self.fields(), {**stored, "apiKey": ""})
        self.assertNotIn(API_KEY, self.run_js("return document.documentElement.outerHTML"))

        self.click("复制当前配置分享")
        self.wait_for_text("已复制配置到剪贴板，可粘贴到其它设备 / App")
        exported = json.loads(subprocess.run(["/usr/bin/python3", "-c", READ_CLIPBOARD], capture_output=True,
                                             text=True, timeout=15, check=True).stdout)
        self.assertEqual(exported["kind"], "ai.profile")
        self.assertEqual(exported["data"]["apiKey"], API_KEY)
        self.assertEqual(exported["data"]["baseURL"], self.model.url("/v1"))

        wait_until(lambda: self.run_js(CHOOSE_PRESET, "通义千问（阿里百炼 DashScope）"), what="another preset")
        wait_until(lambda: self.fields()["model"] == "qwen-plus", what="the qwen preset's fields")
        self.click("粘贴配置自动填充")
        self.wait_for_text("已从配置填入，请确认后保存")
        self.assertEqual(self.fields(), {**stored, "apiKey": API_KEY})
        self.run_js("document.querySelector('.ai-config .ant-collapse-header').click()")
        wait_until(lambda: self.text_of(".ai-config-guide"), what="the guide")
        self.click("取消")
        self.assert_key_left_the_page()
        wait_until(lambda: not self.dialog_open(), what="the dialog to close")
        self.assertNotIn(API_KEY, self.run_js("return document.documentElement.outerHTML"))

    def test_07_clearing_returns_the_page_to_the_not_configured_banner(self):
        self.click(f"模型：{MODEL}", ".analysis-follow-up *")
        wait_until(self.dialog_open, what="the set-up dialog")
        wait_until(lambda: self.fields()["model"] == MODEL, what="the stored profile")
        self.click("清空")
        self.wait_for_text("已清空 AI 配置")
        wait_until(lambda: not self.dialog_open(), what="the dialog to close")
        self.wait_for_text("尚未配置 AI 模型")
        self.assertEqual(self.app.invoke("get_ai_config"),
                         {"configured": False, "provider": "openai_compatible", "baseUrl": None, "model": ""})

    def test_08_a_finished_matchs_card_opens_its_analysis_without_a_pick(self):
        self.app.session.navigate("kickdesk://app/scores")
        names = wait_until(lambda: self.run_js(OPEN_CARD, "完场"), timeout=20, what="a finished match card")
        wait_until(lambda: self.text_of(".analysis-probability"), timeout=20, what="the analysis")
        self.assertEqual([n.strip() for n in self.text_of(".analysis-header-teams").split("VS")], names)
        self.assertFalse(self.run_js("return !!document.querySelector('.analysis-pick')"))

    def test_09_a_future_matchs_card_offers_a_pick_that_is_saved(self):
        self.app.session.navigate("kickdesk://app/scores")
        _home, away = wait_until(lambda: self.run_js(OPEN_CARD, "未开始"), timeout=20, what="a future match card")
        wait_until(lambda: self.run_js("return !!document.querySelector('.analysis-pick')"), timeout=20,
                   what="the pick card")
        chosen = self.run_js("return document.querySelector('.analysis-match-choice .ant-select-content').textContent")
        names = names_of(self.app)
        match = next(m for m in self.app.invoke("get_schedule")
                     if chosen == f"{names.get(m['home'], m['home'])} vs {names.get(m['away'], m['away'])} · {m['beijingKickoff']}")
        self.click(f"{away}胜", ".analysis-pick-button *")
        self.wait_for_text("已记录你的预测（纯娱乐，可在「我的预测」查看战绩）")
        self.wait_for_text(f"已猜「{away}胜」，可在「我的预测」查看战绩。")
        self.assertIn({"matchId": match["id"], "pick": "AWAY_WIN"},
                      [{"matchId": p["matchId"], "pick": p["pick"]} for p in self.app.invoke("get_predictions")])

    def test_10_the_key_never_reaches_the_console_or_the_log(self):
        console = [line for line in self.app.output().splitlines() if "CONSOLE" in line]
        self.assertFalse([line for line in console if API_KEY in line])
        self.assertEqual(console_problems(self.app.output()), [])
        log = self.scenario.log_file.read_text(errors="replace") if self.scenario.log_file.exists() else ""
        self.assertNotIn(API_KEY, log)
        self.assertNotIn(API_KEY, self.run_js("return document.documentElement.outerHTML"))


def names_of(app):
    return {team["code"]: team["nameZh"] for team in app.invoke("get_teams")}
