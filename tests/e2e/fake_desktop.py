"""Stand-ins for the desktop's session services: a StatusNotifierWatcher that records the tray
items registered with it, and a notification daemon that records every notification.

Run inside the test's D-Bus session; it prints "ready" once both names are owned, and appends
one JSON line per notification and per tray registration to the file given as its argument.
"""

import json
import sys

from gi.repository import Gio, GLib

WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""

NOTIFICATIONS_XML = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg name="app_name" type="s" direction="in"/>
      <arg name="replaces_id" type="u" direction="in"/>
      <arg name="app_icon" type="s" direction="in"/>
      <arg name="summary" type="s" direction="in"/>
      <arg name="body" type="s" direction="in"/>
      <arg name="actions" type="as" direction="in"/>
      <arg name="hints" type="a{sv}" direction="in"/>
      <arg name="expire_timeout" type="i" direction="in"/>
      <arg name="id" type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg name="id" type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg name="name" type="s" direction="out"/>
      <arg name="vendor" type="s" direction="out"/>
      <arg name="version" type="s" direction="out"/>
      <arg name="spec_version" type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>
"""

WATCHER_NAME = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
NOTIFICATIONS_NAME = "org.freedesktop.Notifications"
NOTIFICATIONS_PATH = "/org/freedesktop/Notifications"


def record(path, entry):
    with open(path, "a", encoding="utf-8") as out:
        out.write(json.dumps(entry, ensure_ascii=False) + "\n")


class Watcher:
    """Items are kept as "bus-name/object/path" and dropped when their owner leaves the bus."""

    def __init__(self, connection, record_path):
        self.connection = connection
        self.record_path = record_path
        self.items = []
        self.watches = {}

    def method(self, conn, sender, path, iface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            (service,) = params.unpack()
            bus_name, object_path = (sender, service) if service.startswith("/") else (service, "/StatusNotifierItem")
            item = bus_name + object_path
            if item not in self.items:
                self.items.append(item)
                self.watches[item] = Gio.bus_watch_name_on_connection(
                    conn, bus_name, Gio.BusNameWatcherFlags.NONE, None, lambda c, n, it=item: self.vanished(it))
                record(self.record_path, {"kind": "tray-registered", "item": item})
                self.emit("StatusNotifierItemRegistered", item)
        invocation.return_value(None)

    def vanished(self, item):
        if item in self.items:
            self.items.remove(item)
            Gio.bus_unwatch_name(self.watches.pop(item))
            self.emit("StatusNotifierItemUnregistered", item)

    def emit(self, signal, item):
        self.connection.emit_signal(None, WATCHER_PATH, WATCHER_NAME, signal, GLib.Variant("(s)", (item,)))

    def get_property(self, conn, sender, path, iface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", self.items)
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", True)
        return GLib.Variant("i", 0)


class Notifications:
    def __init__(self, record_path):
        self.record_path = record_path
        self.last_id = 0

    def method(self, conn, sender, path, iface, method, params, invocation):
        if method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["body"],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("fake-notifications", "kickdesk-tests", "1", "1.2")))
        elif method == "Notify":
            app_name, _replaces, _icon, summary, body, _actions, _hints, _timeout = params.unpack()
            self.last_id += 1
            record(self.record_path, {"kind": "notification", "app": app_name, "summary": summary, "body": body})
            invocation.return_value(GLib.Variant("(u)", (self.last_id,)))
        else:
            invocation.return_value(None)


def main():
    record_path = sys.argv[1]
    connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    watcher = Watcher(connection, record_path)
    notifications = Notifications(record_path)
    for xml, path, handler in ((WATCHER_XML, WATCHER_PATH, watcher), (NOTIFICATIONS_XML, NOTIFICATIONS_PATH, notifications)):
        info = Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]
        connection.register_object(path, info, handler.method, getattr(handler, "get_property", None), None)
    for name in (WATCHER_NAME, NOTIFICATIONS_NAME):
        reply = connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     "RequestName", GLib.Variant("(su)", (name, 4)), None,
                                     Gio.DBusCallFlags.NONE, 5000, None)
        if reply.unpack()[0] != 1:
            sys.exit(f"fake_desktop: could not own {name}")
    print("ready", flush=True)
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
