"""The world of one scenario: a fresh home with its XDG folders, an unlocked keyring, the fake
desktop services and the loopback servers. The runner builds it once per scenario, inside that
scenario's own D-Bus session and X server."""

import json
import os
import select
import shutil
import subprocess
import sys
import time
from pathlib import Path

from .servers import refused_url


REPO = Path(__file__).resolve().parents[3]
BINARY = REPO / "build" / "kick_desk"
ARTIFACTS = REPO / "build" / "e2e"
KEYRING_PASSWORD = "kickdesk-e2e"


class Scenario:
    def __init__(self, name):
        self.name = name
        self.root = ARTIFACTS / name
        shutil.rmtree(self.root, ignore_errors=True)
        self.home = self.root / "home"
        self.data_home = self.home / ".local" / "share"
        self.runtime_dir = self.root / "run"
        for folder in (self.data_home, self.home / ".config", self.home / ".cache", self.runtime_dir):
            folder.mkdir(parents=True)
        self.runtime_dir.chmod(0o700)
        self.desktop_record = self.root / "desktop.jsonl"
        self.desktop_record.touch()
        self.screenshots = 0
        self.processes = []
        self.servers = []
        self._flags = None
        self._enter_home()
        self._unlock_keyring()
        self._start_fake_desktop()

    # --- the program's surroundings -------------------------------------------------------------

    @property
    def data_dir(self):
        """Where the program keeps app.db and settings.json."""
        return self.data_home / "com.kickdesk.app"

    @property
    def log_file(self):
        return self.data_dir / "logs" / "Kickdesk.log"

    def accept_agreement(self):
        """Starts the program as for a user who accepted the first-use agreement before."""
        self.data_dir.mkdir(parents=True, exist_ok=True)
        (self.data_dir / "settings.json").write_text(json.dumps({"agreement_accepted_version": "v1.1"}),
                                                     encoding="utf-8")

    def serve(self, server):
        self.servers.append(server)
        return server

    def app_env(self, schedule=None, football_data=None, update=None, extra=None):
        """The program's environment: this scenario's home and the loopback endpoints."""
        env = dict(os.environ)
        env["KICKDESK_FLAG_SERVICE"] = self.flag_service()
        if schedule is not None:
            sources = schedule if isinstance(schedule, list) else [schedule]
            env["KICKDESK_SCHEDULE_SOURCES"] = ",".join(sources)
        if football_data is not None:
            env["KICKDESK_FOOTBALL_DATA_URL"] = football_data
        # The layout checks for an update after every start; no scenario reaches the real host.
        env["KICKDESK_UPDATE_ENDPOINT"] = update if update is not None else refused_url("/kickdesk/update.json")
        env.update(extra or {})
        return env

    def flag_service(self):
        """The loopback flag service every instance of this scenario loads its flags from."""
        if self._flags is None:
            from .servers import flag_server
            self._flags = self.serve(flag_server())
        return self._flags.base

    def flag_requests(self):
        """The paths the flag service was asked for, oldest first."""
        return self._flags.paths() if self._flags is not None else []

    def desktop_events(self, kind):
        """What the fake desktop services saw: "notification" or "tray-registered" entries."""
        lines = self.desktop_record.read_text(encoding="utf-8").splitlines()
        return [entry for entry in map(json.loads, filter(None, lines)) if entry["kind"] == kind]

    def screenshot(self, label):
        from . import x11
        self.screenshots += 1
        path = self.root / f"{self.screenshots:02d}-{label}.png"
        x11.screenshot(path)
        return path

    def start_window_manager(self):
        """Openbox on this scenario's screen, for what only a window manager does: moving, resizing,
        maximising and minimising windows."""
        from . import x11
        from .app import wait_until
        self.processes.append(subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                               stderr=open(self.root / "openbox.log", "w")))
        wait_until(x11.window_manager_running, what="the window manager")

    def window_shot(self, label, title):
        """A screenshot of one window, once its page's fade-ins have settled."""
        from . import x11
        time.sleep(2)
        path = self.root / f"{label}.png"
        x11.screenshot(path, x11.window(title).geometry())
        return path

    def close(self):
        for server in self.servers:
            server.stop()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()

    # --- set-up ----------------------------------------------------------------------------------

    def _enter_home(self):
        os.environ.update({
            "HOME": str(self.home),
            "XDG_DATA_HOME": str(self.data_home),
            "XDG_CONFIG_HOME": str(self.home / ".config"),
            "XDG_CACHE_HOME": str(self.home / ".cache"),
            "XDG_RUNTIME_DIR": str(self.runtime_dir),
            "GDK_BACKEND": "x11",
            "NO_AT_BRIDGE": "1",
            "LANG": "C.UTF-8",
        })
        for name in ("KICKDESK_SCHEDULE_SOURCES", "KICKDESK_FOOTBALL_DATA_URL", "KICKDESK_UPDATE_ENDPOINT",
                     "KICKDESK_FLAG_SERVICE", "FOOTBALL_DATA_TOKEN", "KICKDESK_AUTOMATION"):
            os.environ.pop(name, None)

    def _unlock_keyring(self):
        # A fresh keyring needs a non-empty password; unlocked now, no store call ever prompts.
        out = subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"],
                             input=KEYRING_PASSWORD, capture_output=True, text=True, timeout=15)
        if out.returncode != 0:
            raise RuntimeError(f"gnome-keyring-daemon: {out.stderr}")
        for line in out.stdout.splitlines():
            if "=" in line:
                key, value = line.split("=", 1)
                os.environ[key] = value

    def _start_fake_desktop(self):
        process = subprocess.Popen([sys.executable, str(Path(__file__).parent.parent / "fake_desktop.py"),
                                    str(self.desktop_record)], stdout=subprocess.PIPE, text=True)
        self.processes.append(process)
        ready, _, _ = select.select([process.stdout], [], [], 10)
        if not ready or process.stdout.readline().strip() != "ready":
            raise RuntimeError("the fake desktop services did not start")
