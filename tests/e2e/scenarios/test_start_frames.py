"""What the screen shows while the program starts, every frame of it, grabbed as fast as the X
server answers: from its first frame the window shows the page's own background (not the
toolkit's light grey, nor the web view's white), and the first frame with text already draws it as
it stays: the name in the score font, the footer with the version. The ticker opens the same way,
and a window shown again in the light theme never shows the dark one's background meanwhile."""

import time
import unittest

from harness import current_scenario, x11
from harness.app import App, wait_until
from harness.page import text_shown
from harness.screen_frames import FrameGrabber
from harness.servers import schedule_server

MAIN_TITLE = "踢讯 Kickdesk"
TICKER_TITLE = "踢讯 · 悬浮比分条"

# The page's background colour as the screen shows it, (red, green, blue).
PAGE_BACKGROUND = """
const [red, green, blue] = getComputedStyle(document.body).backgroundColor.match(/\\d+/g).map(Number);
return [red, green, blue];
"""

# Where the texts that never change after start stand, (x, y, width, height) in window pixels.
TEXT_BOXES = """
return Object.fromEntries(arguments[0].map((selector) => {
  const box = document.querySelector(selector).getBoundingClientRect();
  return [selector, [Math.floor(box.left), Math.floor(box.top), Math.ceil(box.width), Math.ceil(box.height)]];
}));
"""
STEADY_TEXTS = {
    ".sidebar-title": "the name in the score font",
    ".sidebar-footer-note": "the footer with the version",
}

ALL_FONTS_LOADED = """
return document.fonts.status === "loaded" && [...document.fonts].every((font) => font.status === "loaded");
"""


def milliseconds(frame):
    return f"{frame.at * 1000:.0f} ms"


class StartFrames(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scenario = current_scenario()
        cls.scenario.accept_agreement()
        schedule = cls.scenario.serve(schedule_server("group-stage"))
        grabber = FrameGrabber(MAIN_TITLE).start()
        cls.app = App(cls.scenario, cls.scenario.app_env(schedule=schedule.url("/worldcup.json")))
        try:
            wait_until(lambda: text_shown(cls.app, "A 组形势"), timeout=30, what="the overview's group table")
            wait_until(lambda: cls.app.session.execute(ALL_FONTS_LOADED), what="the page's fonts")
            # the last fade-ins end meanwhile
            time.sleep(1.5)
        finally:
            cls.frames = grabber.stop()
        cls.background = tuple(cls.app.session.execute(PAGE_BACKGROUND))
        cls.boxes = cls.app.session.execute(TEXT_BOXES, list(STEADY_TEXTS))
        cls.settled = cls.frames[-1]
        # kept beside the scenario's other pictures: what a user sees in the first second
        for index, frame in enumerate(cls.frames[:12]):
            frame.save(cls.scenario.root / f"start-{index + 1:02d}-{milliseconds(frame).replace(' ', '')}.png")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def shows_text(self, frame, box):
        """Whether anything but one flat colour stands in the box: glyphs drawn."""
        area = frame.area(box)
        return area.count(area[:4]) * 4 != len(area)

    def first_text_frame(self):
        box = self.boxes[".sidebar-title"]
        return next(i for i, frame in enumerate(self.frames) if self.shows_text(frame, box))

    def test_01_the_window_shows_the_page_background_until_the_page_draws_its_text(self):
        self.assertGreater(len(self.frames), 1)
        self.assertEqual(self.background, (10, 15, 13))
        before_text = self.frames[:self.first_text_frame()]
        self.assertTrue(before_text, "the window's first frame already had text")
        others = [(milliseconds(f), f.pixel(f.width // 2, f.height // 2)) for f in before_text
                  if not f.is_filled_with(self.background)]
        self.assertEqual(others, [], f"frames before the text not in the page's background {self.background}")

    def test_02_the_first_frame_with_text_draws_it_as_it_stays(self):
        first = self.first_text_frame()
        differing = {}
        for selector, what in STEADY_TEXTS.items():
            box = self.boxes[selector]
            settled = self.settled.area(box)
            differing[what] = [milliseconds(frame) for frame in self.frames[first:]
                               if self.shows_text(frame, box) and frame.area(box) != settled]
        self.assertEqual(differing, {what: [] for what in STEADY_TEXTS.values()},
                         "frames that draw a text otherwise than it stays")

    def test_03_the_ticker_window_opens_in_its_page_background(self):
        grabber = FrameGrabber(TICKER_TITLE).start()
        try:
            self.app.invoke("toggle_ticker")
            with self.app.page_of("ticker"):
                wait_until(lambda: text_shown(self.app, "踢讯"), what="the ticker's text")
            time.sleep(1)
        finally:
            frames = grabber.stop()
        self.assertTrue(frames)
        self.assertTrue(frames[0].is_filled_with(self.background),
                        f"the ticker's first frame shows {frames[0].pixel(2, 2)}")
        # its rounded bar stands on the page's background, which its corners show
        corners = [(milliseconds(f), f.pixel(1, 1)) for f in frames if f.pixel(1, 1) != self.background]
        self.assertEqual(corners, [], "frames of the ticker not on the page's background")

    def test_04_shown_again_in_the_light_theme_it_shows_no_dark_frame(self):
        self.app.session.execute("document.querySelector('[aria-label=\"暗色主题\"]').click()")
        wait_until(lambda: self.app.session.execute("return document.documentElement.dataset.theme") == "light",
                   what="the light theme")
        time.sleep(0.5)  # the colours' transition
        light = tuple(self.app.session.execute(PAGE_BACKGROUND))
        self.app.invoke("window|hide")
        # hidden this long, the web view lets its last frame go: shown again, the page draws anew
        time.sleep(12)
        grabber = FrameGrabber(MAIN_TITLE).start()
        try:
            x11.key("ctrl+alt+c")
            wait_until(x11.window(MAIN_TITLE).is_visible, what="the main window shown again")
            time.sleep(1.5)
        finally:
            frames = grabber.stop()
        self.assertEqual(light, (255, 255, 255))
        self.assertTrue(frames)
        # the light page has no dark area larger than an icon
        dark = [(milliseconds(f), f"{f.share_darker_than(64):.0%}") for f in frames if f.share_darker_than(64) > 0.01]
        self.assertEqual(dark, [], "frames with dark areas while the page is light")
