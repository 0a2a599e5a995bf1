"""Reads and clicks the program's tray icon over D-Bus, as a panel would."""

from gi.repository import Gio, GLib

from .app import wait_until

WATCHER = ("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher")
ITEM_INTERFACE = "org.kde.StatusNotifierItem"
MENU_INTERFACE = "com.canonical.dbusmenu"
CALL_TIMEOUT_MS = 5000


def _bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def _call(name, path, interface, method, args=None, reply_type=None):
    reply = _bus().call_sync(name, path, interface, method, args,
                             GLib.VariantType(reply_type) if reply_type else None,
                             Gio.DBusCallFlags.NONE, CALL_TIMEOUT_MS, None)
    return reply.unpack() if reply is not None else None


def registered_items():
    """Items registered with the fake watcher, as "bus-name/object/path"."""
    (items,) = _call(WATCHER[0], WATCHER[1], "org.freedesktop.DBus.Properties", "Get",
                     GLib.Variant("(ss)", (WATCHER[2], "RegisteredStatusNotifierItems")), "(v)")
    return items


class TrayItem:
    def __init__(self, registration):
        slash = registration.index("/")
        self.bus_name, self.path = registration[:slash], registration[slash:]

    def pid(self):
        """The process that owns the item."""
        (pid,) = _call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "GetConnectionUnixProcessID", GLib.Variant("(s)", (self.bus_name,)), "(u)")
        return pid

    def property(self, name):
        (value,) = _call(self.bus_name, self.path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", (ITEM_INTERFACE, name)), "(v)")
        return value

    def tooltip(self):
        """The tooltip's title text."""
        return self.property("ToolTip")[2]

    def menu(self):
        """The top-level menu entries: {id, type, label, enabled, shortcut} each."""
        path = self.property("Menu")
        _revision, (_root, _props, children) = _call(
            self.bus_name, path, MENU_INTERFACE, "GetLayout", GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
        entries = []
        for child_id, props, _grandchildren in children:
            entries.append({
                "id": child_id,
                "type": props.get("type", "standard"),
                "label": props.get("label", ""),
                "enabled": props.get("enabled", True),
                "shortcut": props.get("shortcut"),
            })
        return entries

    def choose(self, label, ends_program=False):
        """Clicks the menu entry with this label. An entry that ends the program may end it before
        the click is answered, which a panel does not mind either."""
        entry = next(e for e in self.menu() if e["label"] == label)
        try:
            _call(self.bus_name, self.property("Menu"), MENU_INTERFACE, "Event",
                  GLib.Variant("(isvu)", (entry["id"], "clicked", GLib.Variant("i", 0), 0)))
        except GLib.Error as error:
            if not (ends_program and "NoReply" in error.message):
                raise

    def activate(self):
        """A left click on the icon."""
        _call(self.bus_name, self.path, ITEM_INTERFACE, "Activate", GLib.Variant("(ii)", (0, 0)))

    def context_menu(self):
        """A right click on the icon."""
        _call(self.bus_name, self.path, ITEM_INTERFACE, "ContextMenu", GLib.Variant("(ii)", (0, 0)))


def quit_through_the_menu(app, timeout=20):
    """Chooses 退出 in the menu of the instance's own icon, as a user would; returns once the
    instance has exited with status 0 and its icon is gone, and stops it."""

    def own_item():
        for registration in registered_items():
            try:
                if TrayItem(registration).pid() == app.pid:
                    return registration
            except GLib.Error:  # an icon whose owner has just gone
                pass
        return None

    registration = wait_until(own_item, what=f"the tray icon of {app.name}")
    TrayItem(registration).choose("退出", ends_program=True)
    status = app.wait_for_exit(timeout)
    if status != 0:
        raise AssertionError(f"{app.name} exited with status {status}")
    wait_until(lambda: registration not in registered_items(), what=f"the tray icon of {app.name} to go")
    app.stop()
