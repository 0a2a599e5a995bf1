"""The real program under test: started by WebKitWebDriver through the launch wrapper, driven
through the bridge of the page in its main window."""

import os
import re
import signal
import time
from contextlib import contextmanager
from pathlib import Path

from .environment import BINARY
from .webdriver import Driver, WebDriverError

LAUNCHER = Path(__file__).with_name("launch-app")


# A page's console message as WebKit writes it to standard output under automation:
# "[<source>:<line>:<column>: ]CONSOLE [<origin> ]<level> <message>"; the page's own console calls
# have no origin, the engine's messages name one (JS, NETWORK, OTHER, …).
CONSOLE_LINE = re.compile(r"CONSOLE (\S+)(?: (\S+))?")
CONSOLE_LEVELS = {"LOG", "DEBUG", "INFO", "WARN", "ERROR"}


def console_problems(output):
    """The console errors and warnings of the pages in the program's output."""
    problems = []
    for line in output.splitlines():
        found = CONSOLE_LINE.search(line)
        if found:
            first, second = found.groups()
            if (first if first in CONSOLE_LEVELS else second) in ("WARN", "ERROR"):
                problems.append(line)
    return problems


class Rejected(Exception):
    """A command or shell operation rejected the call; `payload` is what it rejected with."""

    def __init__(self, payload):
        super().__init__(repr(payload))
        self.payload = payload


def wait_until(condition, timeout=10.0, interval=0.1, what="condition"):
    """Polls until the condition answers something true, and answers that."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


INVOKE = """
const [cmd, args, done] = arguments;
window.__KICKDESK__.invoke(cmd, args).then(
  (value) => done({ok: true, value: value === undefined ? null : value}),
  (error) => done({ok: false, error: error === undefined ? null : error}));
"""

RECORD_EVENTS = """
const box = (window.__e2eEvents = window.__e2eEvents || {});
for (const name of arguments[0]) {
  if (box[name]) continue;
  box[name] = [];
  window.__KICKDESK__.listen(name, (payload) => box[name].push(payload));
}
"""


class App:
    def __init__(self, scenario, env, name="app", binary=BINARY):
        self.scenario = scenario
        self.name = name
        self.record = scenario.root / name
        self.stopped = False
        for suffix in (".pid", ".exit"):
            Path(f"{self.record}{suffix}").unlink(missing_ok=True)
        env = dict(env, KICKDESK_E2E_BINARY=str(binary), KICKDESK_E2E_RECORD=str(self.record))
        self.driver = Driver(env, f"{self.record}.log")
        try:
            self.session = self.driver.new_session(str(LAUNCHER))
            wait_until(lambda: self.session.execute("return typeof window.__KICKDESK__ === 'object'"),
                       timeout=15, what="the bridge in the main page")
        except (WebDriverError, AssertionError):
            self.stop(check_console=False)
            raise

    # --- the process -----------------------------------------------------------------------------

    @property
    def pid(self):
        return int(Path(f"{self.record}.pid").read_text())

    def exit_code(self):
        """The program's exit status once it has ended (128 + N when signal N ended it), else None."""
        path = Path(f"{self.record}.exit")
        return int(path.read_text()) if path.exists() and path.read_text().strip() else None

    def wait_for_exit(self, timeout=10):
        return wait_until(lambda: self.exit_code() is not None, timeout, what=f"{self.name} to exit") and self.exit_code()

    def alive(self):
        try:
            os.kill(self.pid, 0)
            return self.exit_code() is None
        except (OSError, ValueError):
            return False

    def output(self):
        """What the program and its driver wrote to the standard streams."""
        return Path(f"{self.record}.log").read_text(errors="replace")

    def stop(self, check_console=True):
        """Ends the instance; then fails on any console error or warning its pages wrote."""
        if self.stopped:
            return
        self.stopped = True
        if getattr(self, "session", None) is not None and self.exit_code() is None:
            self.session.delete()
        self.driver.stop()
        try:
            if self.exit_code() is None:
                os.kill(self.pid, signal.SIGTERM)
        except (OSError, ValueError):
            pass
        problems = console_problems(self.output()) if check_console else []
        if problems:
            raise AssertionError(f"the pages of {self.name} wrote to the console:\n" + "\n".join(problems))

    # --- the main page ---------------------------------------------------------------------------

    def invoke(self, cmd, args=None, timeout=30):
        """Calls a command or shell operation from the current page; answers its value."""
        reply = self.session.execute_async(INVOKE, cmd, args if args is not None else {}, timeout=timeout)
        if not reply["ok"]:
            raise Rejected(reply["error"])
        return reply["value"]

    def rejection(self, cmd, args=None):
        """The rejection of a call that must be refused."""
        try:
            value = self.invoke(cmd, args)
        except Rejected as rejected:
            return rejected.payload
        raise AssertionError(f"{cmd} answered {value!r} instead of being refused")

    @contextmanager
    def page_of(self, label, timeout=10):
        """Drives the page of the window with this label ("ticker", …) for the block."""
        home = self.session.window_handle()

        def find():
            for handle in self.session.window_handles():
                self.session.switch_to_window(handle)
                if self.session.execute("return window.__KICKDESK__?.label ?? null") == label:
                    return True
            return False

        try:
            wait_until(find, timeout, what=f"the page of the {label} window")
            yield
        finally:
            self.session.switch_to_window(home)

    def record_events(self, *names):
        self.session.execute(RECORD_EVENTS, list(names))

    def events(self, name):
        return self.session.execute("return (window.__e2eEvents || {})[arguments[0]] || []", name)

    def clear_events(self, name):
        self.session.execute("(window.__e2eEvents || {})[arguments[0]] = []", name)

    def wait_for_event(self, name, payload, timeout=10):
        return wait_until(lambda: payload in self.events(name), timeout, what=f"{name} {payload!r}")

