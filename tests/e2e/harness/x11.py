"""The X side of a scenario: the program's windows by title, their geometry, frame and state, the
close request a window manager would send, keys, the pointer, the screens, screen pixels and
screenshots. There
is no window manager unless a scenario starts one (Scenario.start_window_manager): what the program
asks of one shows in its window properties."""

import subprocess
import time
from contextlib import contextmanager
from dataclasses import dataclass

from Xlib import X, display, protocol
from Xlib.ext import randr

_display = None


def _x():
    global _display
    if _display is None:
        _display = display.Display()
    return _display


def _atom(name):
    return _x().intern_atom(name)


def _title(window):
    try:
        prop = window.get_full_property(_atom("_NET_WM_NAME"), _atom("UTF8_STRING"))
        if prop is not None:
            return prop.value.decode("utf-8", "replace")
        name = window.get_wm_name()
        return name if isinstance(name, str) else None
    except Exception:  # the window went away meanwhile
        return None


@dataclass
class Window:
    xid: int
    title: str

    @property
    def _window(self):
        return _x().create_resource_object("window", self.xid)

    def is_visible(self):
        try:
            return self._window.get_attributes().map_state == X.IsViewable
        except Exception:
            return False

    def geometry(self):
        """(x, y, width, height) on the screen."""
        window = self._window
        geometry = window.get_geometry()
        origin = window.translate_coords(_x().screen().root, 0, 0)
        return -origin.x, -origin.y, geometry.width, geometry.height

    def wants_frame(self):
        """False when the window asks for no decorations through its Motif hints."""
        hints = self._window.get_full_property(_atom("_MOTIF_WM_HINTS"), X.AnyPropertyType)
        if hints is None or len(hints.value) < 3 or not hints.value[0] & 2:
            return True
        return hints.value[2] != 0

    def net_wm_state(self):
        prop = self._window.get_full_property(_atom("_NET_WM_STATE"), X.AnyPropertyType)
        return {_x().get_atom_name(a) for a in (prop.value if prop is not None else [])}

    def size_hints(self):
        return self._window.get_wm_normal_hints()

    def resize(self, width, height):
        """Sets the window's size as a window manager would on the user's behalf."""
        subprocess.run(["xdotool", "windowsize", str(self.xid), str(width), str(height)], check=True, timeout=10)

    def request_close(self):
        """What a window manager sends for Alt+F4 or a taskbar close: WM_DELETE_WINDOW."""
        event = protocol.event.ClientMessage(
            window=self._window, client_type=_atom("WM_PROTOCOLS"),
            data=(32, [_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self._window.send_event(event, event_mask=X.NoEventMask)
        _x().flush()


def _is_client_leader(window):
    """GDK's hidden group leader carries the program's name as its title, but is no window."""
    try:
        leader = window.get_full_property(_atom("WM_CLIENT_LEADER"), X.AnyPropertyType)
        return leader is not None and leader.value[0] == window.id
    except Exception:
        return False


def _is_input_only(window):
    """GTK's hidden helpers (the clipboard's owner) are input-only windows, never drawn."""
    try:
        return window.get_attributes().win_class == X.InputOnly
    except Exception:
        return False


def _top_levels():
    """The children of the root and, under a reparenting window manager, of its frames."""
    for child in _x().screen().root.query_tree().children:
        yield child
        try:
            yield from child.query_tree().children
        except Exception:  # the window went away meanwhile
            pass


def windows(title):
    """The top-level windows (mapped or not) whose title is exactly this text."""
    return [Window(w.id, title) for w in _top_levels() if _title(w) == title and not _is_client_leader(w)
            and not _is_input_only(w)]


def window(title):
    matches = windows(title)
    if len(matches) != 1:
        raise AssertionError(f"{len(matches)} windows titled {title!r}")
    return matches[0]


def window_manager_running():
    check = _x().screen().root.get_full_property(_atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType)
    return check is not None


def screen_size():
    screen = _x().screen()
    return screen.width_in_pixels, screen.height_in_pixels


def screens():
    """The (x, y, width, height) of every monitor, as the desktop's programs see them."""
    root = _x().screen().root
    return [(m.x, m.y, m.width_in_pixels, m.height_in_pixels) for m in root.xrandr_get_monitors().monitors]


@contextmanager
def smaller_monitor(width, height):
    """For the block, the screen's monitor shows a mode of this size from the screen's corner, as when
    a large monitor is swapped for a smaller one: the rest of the screen is on no monitor."""
    x = _x()
    root = x.screen().root
    resources = root.xrandr_get_screen_resources()
    crtc, output = resources.crtcs[0], resources.outputs[0]
    shown = x.xrandr_get_crtc_info(crtc, resources.config_timestamp)
    name = f"{width}x{height}"
    mode = root.xrandr_create_mode(dict(id=0, width=width, height=height, dot_clock=0, h_sync_start=0, h_sync_end=0,
                                        h_total=width, h_skew=0, v_sync_start=0, v_sync_end=0, v_total=height,
                                        name_length=len(name), flags=0), name).mode
    x.xrandr_add_output_mode(output, mode)
    x.xrandr_set_crtc_config(crtc, resources.config_timestamp, 0, 0, mode, randr.Rotate_0, [output])
    x.sync()
    try:
        yield
    finally:
        resources = root.xrandr_get_screen_resources()
        x.xrandr_set_crtc_config(crtc, resources.config_timestamp, shown.x, shown.y, shown.mode, shown.rotation,
                                 shown.outputs)
        x.xrandr_delete_output_mode(output, mode)
        x.xrandr_destroy_mode(mode)
        x.sync()


def key(combination):
    subprocess.run(["xdotool", "key", combination], check=True, timeout=10)


def drag(start, offset, hold=0.5, steps=10):
    """Presses the first button at the screen point, waits `hold` seconds (the program answers the
    press over its page), moves by the offset in steps and releases."""
    def xdotool(*args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)

    xdotool("mousemove", *start)
    time.sleep(0.2)
    xdotool("mousedown", 1)
    time.sleep(hold)
    for step in range(1, steps + 1):
        xdotool("mousemove", start[0] + offset[0] * step // steps, start[1] + offset[1] * step // steps)
        time.sleep(0.03)
    xdotool("mouseup", 1)


def move(point):
    """Moves the pointer straight to the screen point, in one motion."""
    subprocess.run(["xdotool", "mousemove", *map(str, point)], check=True, timeout=10)


def click(point, times=1):
    subprocess.run(["xdotool", "mousemove", *map(str, point), "click", "--repeat", str(times), "--delay", "80",
                    "1"], check=True, timeout=10)


def pixel(point):
    """The (red, green, blue) colour the screen shows at this point."""
    image = _x().screen().root.get_image(point[0], point[1], 1, 1, X.ZPixmap, 0xFFFFFFFF)
    blue, green, red = image.data[:3]
    return red, green, blue


def screenshot(path, area=None):
    """The screen, or the (x, y, width, height) area of it, as a PNG file."""
    crop = ["-crop", "{2}x{3}+{0}+{1}".format(*area), "+repage"] if area else []
    subprocess.run(["import", "-window", "root", *crop, str(path)], check=True, timeout=20)
