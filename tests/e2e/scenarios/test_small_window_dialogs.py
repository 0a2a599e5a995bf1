"""Every dialog in the smallest window the program allows, 900 x 600, the way a new user meets
them: the first-use agreement, the update found after start, the AI configuration, the batch picks
and the saved pick. Each box stays inside the window with its footer, the batch dialog scrolls
only its list, and nothing of the page behind a dialog takes a click or shows through its mask,
the sidebar's scroll bar included. The window shots of the AI configuration and the batch dialog
are kept for the documentation."""

import time
import unittest

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.page import click_text, count, text_of
from harness.servers import LoopbackServer, Route, schedule_server
from harness.updates import MANIFEST_PATH, manifest

MAIN_TITLE = "踢讯 Kickdesk"
SMALLEST = (900, 600)
# An hour before the first match of the group-stage document that has no result: picks are open
EVENING = "@2026-06-20 23:00:00"

# The open dialog on top: its box, the box of its footer (or of what ends it), and the elements
# of its layer that scroll, the layer itself included. Boxes are [left, top, right, bottom].
OPEN_DIALOG = """
const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom].map(Math.round); };
const wraps = [...document.querySelectorAll(".ant-modal-wrap")]
  .filter((w) => getComputedStyle(w).display !== "none" && w.querySelector(".ant-modal-container"));
const wrap = wraps[wraps.length - 1];
if (!wrap) return null;
const dialog = wrap.querySelector(".ant-modal-container");
const end = dialog.querySelector(arguments[0]);
const scrolls = (e) => ["auto", "scroll"].includes(getComputedStyle(e).overflowY) && e.scrollHeight > e.clientHeight + 1;
return {
  box: box(dialog),
  end: end ? box(end) : null,
  scrolling: [wrap, ...wrap.querySelectorAll("*")].filter(scrolls).map((e) => e.className),
};
"""

# The middle of the sidebar's scroll bar thumb, in page pixels; null while the sidebar does not
# scroll.
SIDEBAR_SCROLL_BAR = """
const nav = document.querySelector(".sidebar-nav");
if (!nav || nav.scrollHeight <= nav.clientHeight) return null;
const r = nav.getBoundingClientRect();
const thumb = nav.clientHeight * nav.clientHeight / nav.scrollHeight;
return [Math.round(r.right) - 3, Math.round(r.top + nav.scrollTop * nav.clientHeight / nav.scrollHeight + thumb / 2)];
"""

# Scrolls the sidebar by a pixel and back, which shows its overlay scroll bar as a user's
# scrolling would.
NUDGE_SIDEBAR = """
const nav = document.querySelector(".sidebar-nav");
nav.scrollTop = 1;
nav.scrollTop = 0;
"""
# An overlay scroll bar fades out within six seconds of the last scroll and takes most of a
# second to fade in.
BAR_FADES_OUT_S = 6
BAR_FADES_IN_S = 1

# Whether the element the page hit-tests at this point belongs to the page behind the dialogs.
PAGE_HIT = """
const hit = document.elementFromPoint(arguments[0], arguments[1]);
return hit ? (document.querySelector(".app-layout")?.contains(hit) ?? false) : null;
"""


class SmallWindowDialogs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.host = cls.scenario.serve(LoopbackServer({}))
        cls.host.routes[MANIFEST_PATH] = Route(manifest("0.2.0", cls.host.url("/packages/none"), "unused"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json"),
                                                         update=cls.host.url(MANIFEST_PATH),
                                                         extra={"KICKDESK_E2E_FAKETIME": EVENING, "TZ": "UTC"}))
        x11.window(MAIN_TITLE).resize(*SMALLEST)
        wait_until(lambda: cls.app.session.execute("return [innerWidth, innerHeight]") == list(SMALLEST),
                   what="the page at 900 x 600")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def js(self, script, *args):
        return self.app.session.execute(script, *args)

    def click(self, text):
        wait_until(lambda: click_text(self.app, text), timeout=15, what=f"{text!r} to click")

    def press(self, selector, index=0):
        wait_until(lambda: count(self.app, selector) > index, timeout=15, what=f"{selector} to press")
        self.js("document.querySelectorAll(arguments[0])[arguments[1]].click()", selector, index)

    def open_dialog(self, end):
        """The dialog on top once it stands still: opening, it grows into place."""
        last = [None]

        def standing():
            now = self.js(OPEN_DIALOG, end)
            still = now is not None and now == last[0]
            last[0] = now
            return now if still else None
        return wait_until(standing, timeout=15, interval=0.3, what="an open dialog standing still")

    def assert_inside_the_window(self, dialog, end):
        left, top, right, bottom = dialog["box"]
        self.assertGreaterEqual(left, 0, dialog)
        self.assertGreaterEqual(top, 0, dialog)
        self.assertLessEqual(right, SMALLEST[0], dialog)
        self.assertLessEqual(bottom, SMALLEST[1], dialog)
        self.assertIsNotNone(dialog["end"], f"no {end} in the dialog")
        self.assertLessEqual(dialog["end"][3], bottom, dialog)

    def assert_over_the_sidebar(self):
        """Neither the pointer nor the eye reaches the sidebar's scroll bar through the dialog or
        its mask: the bar hit-tests below them, and showing it changes nothing on the screen."""
        bar = self.js(SIDEBAR_SCROLL_BAR)
        self.assertIsNotNone(bar, "the sidebar does not scroll in the smallest window")
        self.assertFalse(self.js(PAGE_HIT, *bar), "the page takes a click over the dialog's mask")
        x, y, _, _ = x11.window(MAIN_TITLE).geometry()
        point = (x + bar[0], y + bar[1])
        time.sleep(BAR_FADES_OUT_S)
        hidden = x11.pixel(point)
        self.js(NUDGE_SIDEBAR)
        time.sleep(BAR_FADES_IN_S)
        shown = x11.pixel(point)
        self.assertLessEqual(max(abs(a - b) for a, b in zip(hidden, shown)), 6,
                             f"the sidebar's scroll bar draws over the dialog: {shown} where {hidden} was")

    def assert_fits_above_the_page(self, end, close, what, scrolling=None, shot=None):
        """The open dialog, whose last part `end` names, fits the window and covers the page;
        only `scrolling` scrolls in it when given. It is shot when asked, then closed by `close`."""
        dialog = self.open_dialog(end)
        self.assert_inside_the_window(dialog, end)
        if scrolling is not None:
            self.assertEqual(dialog["scrolling"], scrolling)
        self.assert_over_the_sidebar()
        if shot:
            self.scenario.window_shot(shot, MAIN_TITLE)
        self.click(close)
        wait_until(lambda: not self.js(OPEN_DIALOG, end), what=f"the {what} to close")

    def test_01_the_agreement_fits_the_window(self):
        end = ".agreement-actions"
        self.assert_inside_the_window(self.open_dialog(end), end)
        self.click("我已阅读并同意上述全部条款")
        self.click("同意并进入")
        wait_until(lambda: count(self.app, ".sidebar-nav") == 1, timeout=15, what="the main layout")

    def test_02_the_update_found_after_start_fits_above_the_page(self):
        wait_until(lambda: text_of(self.app, ".ant-modal-title") == "软件更新",
                   timeout=20, what="the update dialog")
        # the pages opened next are loads of their own, each checking again: they find this build current
        self.host.routes[MANIFEST_PATH] = Route(manifest("0.1.4", self.host.url("/packages/none"), "unused"))
        self.assert_fits_above_the_page(".ant-modal-footer", "稍后", "update dialog")

    def test_03_the_ai_configuration_fits_above_the_page(self):
        self.app.session.navigate("kickdesk://app/analysis")
        self.press(".analysis-assessment .analysis-card-actions button")
        self.assert_fits_above_the_page(".ant-modal-footer", "取消", "AI configuration",
                                        scrolling=["ant-modal-body"], shot="ai-config-small")

    def test_04_the_batch_dialog_fits_and_scrolls_only_its_list(self):
        self.app.session.navigate("kickdesk://app/predict")
        self.press(".predict-batch-button")
        wait_until(lambda: count(self.app, ".batch-row") > 10, timeout=15, what="the upcoming matches")
        self.assert_fits_above_the_page(".ant-modal-footer", "完成", "batch dialog",
                                        scrolling=["batch-list"], shot="batch-small")

    def test_05_the_saved_pick_fits_above_the_page(self):
        self.press(".pick-button", 1)
        self.assert_fits_above_the_page(".pick-saved button", "知道啦", "saved dialog")
