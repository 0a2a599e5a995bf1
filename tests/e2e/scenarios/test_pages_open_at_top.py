"""Every page opens at its top, however it is reached: the sidebar, the tray menu, the hot key and
a match card's AI 分析 link, from a page scrolled down in the layout's one content area, and from
its first frame on, also for a page visited before, which draws its content at once. A page that
scrolls itself on arrival (the settings' data-source section), the standings' jump buttons and a
page's own scroll area keep their scrolling."""

import time
import unittest

from harness import current_scenario, tray, x11
from harness.app import App, wait_until
from harness.page import busy, count, pathname
from harness.servers import schedule_server
from harness.standings import card_top, late_group, press_jump

# 20:00 in Beijing on the ninth day of the group stage: today's matches show as cards
CLOCK = "@2026-06-20 12:00:00"
SCROLLED = 600

CONTENT_TOP = "return document.querySelector('.app-content').scrollTop"

# Scrolls the content area down as far as asked; answers how far it went.
SCROLL_DOWN = """
const content = document.querySelector(".app-content");
content.scrollTop = arguments[0];
return content.scrollTop;
"""

# From now on, the page title and the content area's offset of every frame drawn. The title is
# drawn with the page it names; the address changes before the new page is drawn.
WATCH_FRAMES = """
const content = document.querySelector(".app-content");
const title = document.querySelector(".header-title-text");
const watch = (window.__e2eFrames = {frames: [], on: true});
const tick = () => {
  if (!watch.on) return;
  watch.frames.push([title.textContent, content.scrollTop]);
  requestAnimationFrame(tick);
};
requestAnimationFrame(tick);
"""

# The offsets of the frames drawn with this page title since the watch began; the watch ends.
FRAMES_OF = """
const watch = window.__e2eFrames;
watch.on = false;
return watch.frames.filter(([title]) => title === arguments[0]).map(([, top]) => top);
"""

SIDEBAR_CLICK = "document.querySelector(`button.nav-entry[aria-label='${arguments[0]}']`).click()"

# Opens the settings page with the navigation state another page's link carries, as the router
# keeps it in the history entry.
LINK_TO_DATA_SOURCE = """
const idx = (history.state && history.state.idx) || 0;
history.pushState({usr: {focus: "dataSource"}, key: "e2e-link", idx: idx + 1}, "", "/settings");
dispatchEvent(new PopStateEvent("popstate", {state: history.state}));
"""

# The data-source section's top at the content area's top, as far as the page scrolls.
DATA_SOURCE_AT_TOP = """
const content = document.querySelector(".app-content");
const offset = document.getElementById("data-source").getBoundingClientRect().top - content.getBoundingClientRect().top;
return Math.abs(offset) < 2 || content.scrollTop >= content.scrollHeight - content.clientHeight - 1;
"""

TITLES = {"/analysis": "AI 分析", "/standings": "积分榜", "/overview": "今日概览", "/schedule": "赛程"}

# What each page is ready with.
READY = {
    "/standings": ".group-card",
    "/analysis": ".analysis-page",
    "/overview": ".today-grid .match-card",
    "/schedule": ".schedule-row",
    "/settings": "#data-source",
    "/teams": ".team-card",
}


class PagesOpenAtTop(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json"),
                                                          extra={"KICKDESK_E2E_FAKETIME": CLOCK, "TZ": "UTC"}))
        wait_until(lambda: count(cls.app, ".today-grid .match-card") > 0, timeout=30, what="today's match cards")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def js(self, script, *args):
        return self.app.session.execute(script, *args)

    def wait_for_page(self, path):
        wait_until(lambda: pathname(self.app) == path and count(self.app, READY[path]) > 0 and not busy(self.app),
                   timeout=20, what=f"the page {path}")

    def open_scrolled(self, label, path):
        """Opens the page from the sidebar and scrolls it down by SCROLLED pixels, or as far as it goes."""
        self.js(SIDEBAR_CLICK, label)
        self.wait_for_page(path)
        self.assertEqual(self.js(CONTENT_TOP), 0, f"{path} opened from the sidebar down the page")
        return wait_until(lambda: self.js(SCROLL_DOWN, SCROLLED), what=f"{path} scrolled down")

    def tray_choose(self, label):
        tray.TrayItem(wait_until(tray.registered_items, what="the tray icon")[0]).choose(label)

    def click_card(self, selector):
        self.js("document.querySelector(arguments[0]).click()", selector)

    def open_drawer_card(self):
        self.js("[...document.querySelectorAll('.team-card')].find((c) => c.textContent.includes('法国')).click()")
        wait_until(lambda: count(self.app, ".team-drawer .match-card") > 0, what="France's matches")
        self.click_card(".team-drawer .match-card")

    def test_01_every_way_to_a_page_opens_it_at_its_top(self):
        # Each page once first: a page visited before draws its content in its first frame.
        for label, path in (("AI 分析", "/analysis"), ("积分榜", "/standings"), ("赛程", "/schedule"),
                            ("球队", "/teams"), ("今日概览", "/overview")):
            self.js(SIDEBAR_CLICK, label)
            self.wait_for_page(path)
        # (how, the sidebar entry and the path of the page left scrolled down, what is done, the page reached)
        cases = [
            ("sidebar", ("积分榜", "/standings"), lambda: self.js(SIDEBAR_CLICK, "AI 分析"), "/analysis"),
            ("sidebar", ("AI 分析", "/analysis"), lambda: self.js(SIDEBAR_CLICK, "积分榜"), "/standings"),
            ("tray menu", ("积分榜", "/standings"), lambda: self.tray_choose("今日概览"), "/overview"),
            ("hot key", ("积分榜", "/standings"), lambda: x11.key("ctrl+alt+c"), "/schedule"),
            ("a today card's AI 分析 link", ("今日概览", "/overview"), lambda: self.click_card(".today-grid .match-card"),
             "/analysis"),
            ("a team drawer card's AI 分析 link", ("球队", "/teams"), self.open_drawer_card, "/analysis"),
        ]
        for how, (label, left), go, reached in cases:
            with self.subTest(how=how, left=left, reached=reached):
                scrolled = self.open_scrolled(label, left)
                self.js(WATCH_FRAMES)
                go()
                self.wait_for_page(reached)
                frames = self.js(FRAMES_OF, TITLES[reached])
                self.assertTrue(frames, f"no frame drawn on {reached}")
                self.assertEqual(frames[0], 0, f"{left} left {scrolled} px down; {reached}'s frames at {frames}")
                self.assertEqual(set(frames), {0}, f"{reached}'s frames at {frames}")
                self.assertEqual(self.js(CONTENT_TOP), 0)

    def test_02_a_link_to_the_data_source_section_still_scrolls_there(self):
        self.open_scrolled("积分榜", "/standings")
        self.js(WATCH_FRAMES)
        self.js(LINK_TO_DATA_SOURCE)
        self.wait_for_page("/settings")
        # the page opens at its top and scrolls down from there
        frames = wait_until(lambda: self.js(FRAMES_OF, "设置"), what="the settings page's frames")
        self.assertEqual(frames[0], 0, f"the settings page's frames at {frames}")
        wait_until(lambda: self.js("return document.activeElement?.getAttribute('aria-label')")
                   == "football-data API Token", what="the token field to take the focus")
        wait_until(lambda: self.js(DATA_SOURCE_AT_TOP) and self.js(CONTENT_TOP) > 0,
                   what="the data-source section at the top")
        # and it stays there: nothing scrolls the page back once it arrived
        time.sleep(0.5)
        self.assertTrue(self.js(DATA_SOURCE_AT_TOP))
        self.assertGreater(self.js(CONTENT_TOP), 0)

    def test_03_the_standings_jump_buttons_still_scroll_to_their_group(self):
        self.js(SIDEBAR_CLICK, "积分榜")
        self.wait_for_page("/standings")
        self.assertEqual(self.js(CONTENT_TOP), 0)
        late = late_group(self.app)
        self.assertIsNotNone(late, "no group table lies below the first screen")
        press_jump(self.app, late)
        wait_until(lambda: abs(card_top(self.app, late)) < 2, what=f"{late} at the top")

    def test_04_a_page_scroll_area_of_its_own_keeps_its_offset(self):
        self.js(SIDEBAR_CLICK, "赛程")
        self.wait_for_page("/schedule")
        scrolled = self.js("const s = document.querySelector('.schedule-scroll'); s.scrollTop = 400; return s.scrollTop")
        self.assertEqual(scrolled, 400)
        # the hot key asks for the page shown
        self.app.record_events("tray-navigate")
        x11.key("ctrl+alt+c")
        self.app.wait_for_event("tray-navigate", "/schedule")
        time.sleep(0.5)
        self.assertEqual(self.js("return document.querySelector('.schedule-scroll').scrollTop"), 400)
