"""A window's frames as the screen shows them, grabbed from the root window as fast as the X server
answers while the program starts: from the moment the window is mapped, each distinct frame once,
with the time it was first seen."""

import subprocess
import threading
import time
from array import array
from dataclasses import dataclass

from Xlib import X, display


@dataclass
class Frame:
    at: float  # seconds after the grabbing started
    width: int
    height: int
    pixels: array  # one 0x00RRGGBB value per pixel, row after row

    def pixel(self, x, y):
        value = self.pixels[y * self.width + x]
        return value >> 16, (value >> 8) & 0xFF, value & 0xFF

    def area(self, box):
        """The pixels of the (x, y, width, height) part of the frame, row after row."""
        x, y, width, height = box
        rows = (self.pixels[(y + row) * self.width + x:(y + row) * self.width + x + width] for row in range(height))
        return b"".join(row.tobytes() for row in rows)

    def share_of(self, colour):
        """The part of the frame's pixels, 0 to 1, that show this (red, green, blue) colour."""
        red, green, blue = colour
        return self.pixels.count(red << 16 | green << 8 | blue) / len(self.pixels)

    def is_filled_with(self, colour):
        return self.share_of(colour) == 1

    def share_darker_than(self, level):
        """The part of the frame's pixels, 0 to 1, darker than this level (0 to 255), judged by their
        green, which weighs most in brightness."""
        below = bytes(1 if value < level else 0 for value in range(256))
        return self.pixels.tobytes()[1::4].translate(below).count(1) / len(self.pixels)

    def save(self, path):
        """As a PNG file."""
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "bgra:-", "-alpha", "off",
                        str(path)], input=self.pixels.tobytes(), check=True, timeout=20)


def _pixels(data):
    """32-bit BGRX pixels as 0x00RRGGBB values, whatever the padding byte holds."""
    raw = bytearray(data)
    raw[3::4] = bytes(len(raw) // 4)
    return array("I", bytes(raw))


class FrameGrabber:
    """Grabs the frames of the mapped top-level window with this title on a connection of its own,
    on a thread of its own, until stopped."""

    def __init__(self, title):
        self.title = title
        self.frames = []
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._failure = None

    def start(self):
        self.started_at = time.monotonic()
        self._thread.start()
        return self

    def stop(self):
        """Stops grabbing; answers the distinct frames seen, oldest first."""
        self._stop.set()
        self._thread.join(30)
        if self._failure is not None:
            raise self._failure
        return self.frames

    def _run(self):
        try:
            connection = display.Display()
            root = connection.screen().root
            window = None
            last = None
            while not self._stop.is_set():
                window = window or self._window(connection, root)
                if window is None:
                    time.sleep(0.002)
                    continue
                at = time.monotonic() - self.started_at
                # the window's area on the screen now: a resize shows in the next frame
                geometry = window.get_geometry()
                origin = root.translate_coords(window, 0, 0)
                area = self._on_screen(connection, origin.x, origin.y, geometry.width, geometry.height)
                data = root.get_image(*area, X.ZPixmap, 0xFFFFFFFF).data
                if (area, data) == last:
                    continue
                last = area, data
                frame = Frame(at, area[2], area[3], _pixels(data))
                # the padding byte may change where no pixel does
                if not self.frames or (frame.width, frame.pixels) != (self.frames[-1].width, self.frames[-1].pixels):
                    self.frames.append(frame)
        except Exception as failure:  # reported by stop()
            self._failure = failure

    @staticmethod
    def _on_screen(connection, x, y, width, height):
        """The part of the area that the screen holds: what lies beyond it cannot be read."""
        screen = connection.screen()
        x, y = max(x, 0), max(y, 0)
        return x, y, min(width, screen.width_in_pixels - x), min(height, screen.height_in_pixels - y)

    def _window(self, connection, root):
        name, utf8 = connection.intern_atom("_NET_WM_NAME"), connection.intern_atom("UTF8_STRING")
        for window in root.query_tree().children:
            try:
                title = window.get_full_property(name, utf8)
                if title is None or title.value.decode("utf-8", "replace") != self.title:
                    continue
                # GDK's hidden helper windows carry the title too, but are never shown
                if window.get_attributes().map_state == X.IsViewable and window.get_geometry().width > 100:
                    return window
            except Exception:  # the window went away meanwhile
                continue
        return None
