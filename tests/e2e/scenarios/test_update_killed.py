"""An update install killed while it writes: the program is killed the moment the install's
partial file appears beside the executable, twice; each install removes the partial files of the
installs before it, the last one completes, and the other files beside the executable stay.

The program runs from a copy of build/kick_desk that trusts a test key; the release is that copy
padded to a size whose write lasts long enough to be killed in."""

import hashlib
import os
import re
import signal
import time
import unittest

from harness import current_scenario
from harness.app import App
from harness.environment import BINARY
from harness.servers import LoopbackServer, Route
from harness.updates import MANIFEST_PATH, make_key_pair, manifest, sign, with_update_key

RELEASE_BYTES = 64 << 20
# What stays beside the executable: a user's file and another program's partial file.
OTHERS = {".kick_desk.notes": b"the user's notes", ".other_tool.Ab12Cd": b"another program's partial file"}
PARTIAL = re.compile(r"\.kick_desk\.[A-Za-z0-9]{6}")
START_INSTALL = "window.__KICKDESK__.invoke('updater|download_and_install', {}); return null"


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


class KilledInstall(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scenario = current_scenario()
        cls.scenario = scenario
        keys = scenario.root / "keys"
        keys.mkdir()
        public, secret = make_key_pair(keys, "test")

        cls.folder = scenario.root / "bin"
        cls.folder.mkdir()
        cls.executable = cls.folder / "kick_desk"
        with_update_key(BINARY, cls.executable, public)
        cls.original = digest(cls.executable)
        for name, content in OTHERS.items():
            (cls.folder / name).write_bytes(content)

        packages = scenario.root / "packages"
        packages.mkdir()
        release = packages / "kick_desk-0.2.0"
        image = cls.executable.read_bytes()
        release.write_bytes(image + b"\0" * (RELEASE_BYTES - len(image)))
        cls.release = release.read_bytes()
        host = scenario.serve(LoopbackServer({"/packages/good": Route(cls.release, "application/octet-stream")}))
        host.routes[MANIFEST_PATH] = Route(manifest("0.2.0", host.url("/packages/good"), sign(secret, release)))
        cls.env = scenario.app_env(update=host.url(MANIFEST_PATH))
        cls.app = None

    @classmethod
    def tearDownClass(cls):
        if cls.app is not None:
            cls.app.stop()

    def partial_files(self):
        return {p.name for p in self.folder.iterdir() if PARTIAL.fullmatch(p.name)}

    def start_and_check(self):
        self.__class__.app = App(self.scenario, self.env, binary=self.executable)
        self.assertEqual(self.app.invoke("updater|check")["version"], "0.2.0")

    def kill_during_install(self):
        """Starts an install and kills the program once the install's partial file appears;
        answers that file's name."""
        self.start_and_check()
        before = self.partial_files()
        self.app.session.execute(START_INSTALL)
        deadline = time.monotonic() + 60
        while not (new := self.partial_files() - before):
            self.assertLess(time.monotonic(), deadline, "no partial file appeared")
            time.sleep(0.001)
        os.kill(self.app.pid, signal.SIGKILL)
        self.assertEqual(self.app.wait_for_exit(), 128 + signal.SIGKILL)
        self.app.stop(check_console=False)
        self.assertEqual(digest(self.executable), self.original, "the kill came after the install")
        (name,) = new
        print(f"killed with {(self.folder / name).stat().st_size / 2**20:.1f} MiB of "
              f"{RELEASE_BYTES / 2**20:.0f} MiB written")
        return name

    def assert_others_stay(self):
        for name, content in OTHERS.items():
            self.assertEqual((self.folder / name).read_bytes(), content)

    def test_01_a_killed_install_leaves_its_partial_file(self):
        self.__class__.first = self.kill_during_install()
        self.assertEqual(self.partial_files(), {self.first})
        self.assert_others_stay()

    def test_02_the_next_install_removes_it_before_it_writes(self):
        second = self.kill_during_install()
        self.assertEqual(self.partial_files(), {second}, "the first install's partial file is still there")
        self.assert_others_stay()

    def test_03_a_completed_install_leaves_nothing_but_the_new_build(self):
        self.start_and_check()
        self.assertIsNone(self.app.invoke("updater|download_and_install", timeout=120))
        self.assertEqual(self.executable.read_bytes(), self.release)
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()), sorted([*OTHERS, "kick_desk"]))
        self.assert_others_stay()
        self.assertTrue(self.app.alive())
