"""The data folder as older versions of the program left it, and the checks that the program moved
their plain secrets into the keyring and left no copy of them behind.

An older version's changes are made by a process of its own with the connection those versions
opened: SQLite's secure_delete off, so what a statement overwrote or freed stayed in the file, and
the database never closed, so its log stays as it was after the last change."""

import json
import secrets
import subprocess
import sys

from .app import wait_until

OLDER_VERSION = """
import json, os, sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("PRAGMA secure_delete = OFF")
db.execute("PRAGMA journal_mode = WAL")
for step, key, *value in json.load(sys.stdin):
    if step == "set":
        db.execute("INSERT INTO app_config (key, value, updated_at) VALUES (?1, ?2, datetime('now', 'localtime'))"
                   " ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at,"
                   " deleted_at = NULL", (key, *value))
    elif step == "clear":
        db.execute("UPDATE app_config SET deleted_at = datetime('now', 'localtime') WHERE key = ?1", (key,))
if sys.argv[2] == "fold":
    busy, _, _ = db.execute("PRAGMA wal_checkpoint(TRUNCATE)").fetchone()
    assert busy == 0, "the log could not be folded back"
os._exit(0)
"""


def write(database, steps, fold=False):
    """Makes an older version's changes to app.db, each its own transaction: ("set", key, value) as
    those versions set a key, ("clear", key) as they deleted one (the value kept). With `fold` the
    log is folded back into app.db and emptied before the process ends, else it stays behind."""
    subprocess.run([sys.executable, "-c", OLDER_VERSION, str(database), "fold" if fold else "keep"],
                   input=json.dumps(steps), text=True, check=True, timeout=30)


def write_rows(database, rows):
    """Sets each key of `rows` to its value, as an older version did."""
    write(database, [("set", key, value) for key, value in rows.items()])


CHANGES = 8
FILLERS = 24
# Settings of other keys, each about a page long, that an older version grew and cut short again
GROWN = "x" * 3500
# A system prompt long enough that the profile's row spills onto overflow pages, the key after it
LONG_PROMPT = "你是一名足球分析师。" * 300


def history(model_url, label):
    """Every value the token and the profile's key had in an older version's hands, the latest
    last, and the steps that made them: the token cleared and set again, profiles with a long prompt
    that put the key on overflow pages later freed, and other settings grown to a page each and cut
    short again, so the table's pages split and went to the freelist."""
    tokens = [f"fd-{label}-token-{n}-{secrets.token_hex(4)}" for n in range(CHANGES)]
    keys = [f"sk-{label}-key-{n}-{secrets.token_hex(4)}" for n in range(CHANGES)]
    fillers = [f"filler_{n:02d}" for n in range(FILLERS)]
    steps = []
    for n in range(CHANGES):
        if n in (1, 4):
            steps += [("set", filler, GROWN) for filler in fillers]
        if n in (3, 6):
            steps += [("set", filler, "0") for filler in fillers]
        steps.append(("set", "football_data_token", tokens[n]))
        if n == 2:
            steps.append(("clear", "football_data_token"))
        profile = {"provider": "openai", "baseUrl": model_url, "model": "gpt-e2e"}
        if n in (1, 4):
            profile["systemPrompt"] = LONG_PROMPT
        steps.append(("set", "ai_profile", json.dumps(dict(profile, apiKey=keys[n]), ensure_ascii=False)))
    return tokens, keys, steps


def files_holding(folder, secret):
    """The files under `folder` (relative paths) holding the secret's bytes anywhere."""
    return sorted(str(path.relative_to(folder)) for path in folder.rglob("*")
                  if path.is_file() and secret.encode() in path.read_bytes())


class MovedSecretChecks:
    """Checks for a test case whose class has `scenario`, `feed` (a football_data_server) and
    `model` (a ModelServer the profile's baseUrl points at)."""

    def files_holding(self, secret):
        return files_holding(self.scenario.data_dir, secret)

    def assert_no_file_holds(self, *values):
        found = {value: files for value in values if (files := self.files_holding(value))}
        self.assertEqual(found, {}, "secrets still in the data folder")

    def assert_moved_and_used(self, app, token, key, feed_since=0):
        """The token and key are kept in the keyring only, and used: the feed requests made after
        `feed_since` carry the token, the model request the key."""
        wait_until(lambda: any(r["headers"].get("X-Auth-Token") == token for r in self.feed.requests[feed_since:]),
                   timeout=30, what="a feed request with the moved token")
        self.assertEqual(app.invoke("get_config", {"key": "football_data_token"}), "********")
        self.assertNotIn(key, app.invoke("get_config", {"key": "ai_profile"}))
        self.assertNotIn(key, json.dumps(app.invoke("get_all_config")))
        self.assertEqual(app.invoke("ai_ask", {"question": "两队近期状态如何？"}, timeout=60), "你好，我在听。")
        headers = {name.lower(): value for name, value in self.model.requests[-1]["headers"].items()}
        self.assertEqual(headers.get("authorization"), f"Bearer {key}")
