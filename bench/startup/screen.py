"""The X screen the benchmarks run their programs on: a program's window and its pixels."""

from Xlib import X, display as xdisplay


class Screen:
    def __init__(self):
        self.display = xdisplay.Display()
        self.root = self.display.screen().root
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")

    def window_of(self, pids):
        """The program's large mapped top-level window, if it has one yet."""
        for window in self.root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                geometry = window.get_geometry()
                if geometry.width < 900:
                    continue
                prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
            except Exception:  # the window went away meanwhile
                continue
            if prop and prop.value and prop.value[0] in pids:
                return window
        return None

    @staticmethod
    def pixels(window, area):
        """The BGRX pixels of an area (x, y, width, height) of the window, row after row."""
        x, y, w, h = area
        return window.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
