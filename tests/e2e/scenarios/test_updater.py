"""Self-update from a loopback manifest: only a package signed with the program's key is installed.

The program runs from a copy of build/kick_desk whose built-in update key is replaced by a test
key made here (the real key's secret half is never in the repository), so the copy is also what an
installed update replaces."""

import hashlib
import unittest

from harness import current_scenario
from harness.app import App, wait_until
from harness.environment import BINARY
from harness.servers import LoopbackServer, Route
from harness.updates import MANIFEST_PATH, make_key_pair, manifest, sign, with_update_key

NEW_BUILD = b"#!/bin/sh\necho kick_desk 0.2.0\n"


class Updater(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        scenario = current_scenario()
        cls.scenario = scenario
        keys = scenario.root / "keys"
        keys.mkdir()
        public, secret = make_key_pair(keys, "test")
        _, foreign_secret = make_key_pair(keys, "foreign")

        packages = scenario.root / "packages"
        packages.mkdir()
        good = packages / "kick_desk-0.2.0"
        good.write_bytes(NEW_BUILD)
        cls.good_signature = sign(secret, good)
        cls.foreign_signature = sign(foreign_secret, good)

        cls.host = scenario.serve(LoopbackServer({
            "/packages/good": Route(NEW_BUILD, "application/octet-stream"),
            "/packages/tampered": Route(NEW_BUILD.replace(b"0.2.0", b"6.6.6"), "application/octet-stream"),
        }))
        cls.executable = scenario.root / "bin" / "kick_desk"
        cls.executable.parent.mkdir()
        with_update_key(BINARY, cls.executable, public)
        cls.original = hashlib.sha256(cls.executable.read_bytes()).hexdigest()
        cls.app = App(scenario, scenario.app_env(update=cls.host.url(MANIFEST_PATH)), binary=cls.executable)
        cls.app.record_events("updater-progress")

    @classmethod
    def tearDownClass(cls):
        cls.app.stop()

    def offer(self, version, package, signature):
        self.host.routes[MANIFEST_PATH] = Route(manifest(version, self.host.url(f"/packages/{package}"), signature))

    def assert_untouched(self):
        self.assertEqual(hashlib.sha256(self.executable.read_bytes()).hexdigest(), self.original)
        self.assertEqual(sorted(p.name for p in self.executable.parent.iterdir()), ["kick_desk"])

    def test_01_the_same_version_is_no_update(self):
        self.offer("0.1.4", "good", self.good_signature)
        self.assertIsNone(self.app.invoke("updater|check"))

    def test_02_a_tampered_package_installs_nothing(self):
        self.offer("0.2.0", "tampered", self.good_signature)
        self.assertEqual(self.app.invoke("updater|check"),
                         {"version": "0.2.0", "date": "2026-06-20T08:00:00Z", "body": "测试更新"})
        self.app.rejection("updater|download_and_install")
        self.assert_untouched()

    def test_03_a_package_signed_with_another_key_installs_nothing(self):
        self.offer("0.2.0", "good", self.foreign_signature)
        self.assertIsNotNone(self.app.invoke("updater|check"))
        self.app.rejection("updater|download_and_install")
        self.assert_untouched()

    def test_04_a_good_package_is_installed_with_progress(self):
        self.offer("0.2.0", "good", self.good_signature)
        self.assertIsNotNone(self.app.invoke("updater|check"))
        self.app.clear_events("updater-progress")
        self.assertIsNone(self.app.invoke("updater|download_and_install"))
        events = wait_until(lambda: (e := self.app.events("updater-progress")) and e[-1]["event"] == "Finished" and e,
                            what="the Finished event")
        self.assertEqual(events[0], {"event": "Started", "data": {"contentLength": len(NEW_BUILD)}})
        chunks = [e["data"]["chunkLength"] for e in events if e["event"] == "Progress"]
        self.assertEqual(sum(chunks), len(NEW_BUILD))
        self.assertEqual([e["event"] for e in events], ["Started"] + ["Progress"] * len(chunks) + ["Finished"])
        self.assertEqual(self.executable.read_bytes(), NEW_BUILD)
        self.assertTrue(self.executable.stat().st_mode & 0o111)
        self.assertTrue(self.app.alive())
