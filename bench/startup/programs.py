"""The programs the benchmarks compare, each started with a fresh home of its own: kick_desk, a
bare WebKitGTK window (its page from a string, or through a URI scheme as kick_desk's pages come)
and Chromium in app mode on the same built front end."""

import json
import os

WIDTH, HEIGHT = 1330, 830
SCREEN_WIDTH, SCREEN_HEIGHT = 1600, 1000


class Program:
    name = ""

    def command(self, home):
        raise NotImplementedError

    def environment(self, home):
        return dict(os.environ)


class KickDesk(Program):
    """On an empty database, the first-use agreement already accepted (as on every start after
    the first); `app_env` points its sources at the benchmark's servers."""

    name = "kick_desk"

    def __init__(self, binary, app_env):
        self.binary, self.app_env = binary, app_env

    def command(self, home):
        data = home / "data" / "com.kickdesk.app"
        data.mkdir(parents=True)
        (data / "settings.json").write_text('{"agreement_accepted_version": "v1.1"}')
        return [str(self.binary)]

    def environment(self, home):
        return {**os.environ, **self.app_env, "XDG_DATA_HOME": str(home / "data"),
                "XDG_CONFIG_HOME": str(home / "config"), "XDG_CACHE_HOME": str(home / "cache")}


class BareWebView(Program):
    name = "bare WebKitGTK"

    def __init__(self, binary):
        self.binary = binary

    def command(self, home):
        return [str(self.binary), str(home / "data"), str(home / "cache")]


class BareWebViewThroughScheme(BareWebView):
    name = "bare, scheme"

    def command(self, home):
        return [*super().command(home), "--scheme"]


class Chromium(Program):
    name = "Chromium app"

    def __init__(self, url):
        self.url = url

    def arguments(self, home):
        profile = home / "profile"
        (profile / "Default").mkdir(parents=True)
        # No frame of its own: without a window manager the page then starts at the window's
        # corner, as in the other two windows.
        (profile / "Default" / "Preferences").write_text(
            json.dumps({"browser": {"custom_chrome_frame": False}}))
        arguments = [f"--app={self.url}", f"--user-data-dir={profile}",
                     f"--window-size={WIDTH},{HEIGHT}",
                     "--window-position=%d,%d" % ((SCREEN_WIDTH - WIDTH) // 2,
                                                  (SCREEN_HEIGHT - HEIGHT) // 2),
                     "--no-first-run", "--no-default-browser-check", "--password-store=basic",
                     "--disable-sync", "--disable-background-networking",
                     # no bar above the page warning about the missing sandbox
                     "--test-type"]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        return arguments

    def command(self, home):
        return ["chromium", *self.arguments(home)]
