"""A small W3C WebDriver client for WebKitWebDriver (and any other driver that speaks the same
protocol). Every request has a timeout: a session that is never created would otherwise hang the
run."""

import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request


class WebDriverError(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _request(method, url, body=None, timeout=10.0):
    data = json.dumps(body).encode() if body is not None else None
    request = urllib.request.Request(url, data=data, method=method,
                                     headers={"Content-Type": "application/json; charset=utf-8"})
    try:
        with urllib.request.urlopen(request, timeout=timeout) as reply:
            return json.loads(reply.read() or b"{}").get("value")
    except urllib.error.HTTPError as error:
        try:
            value = json.loads(error.read()).get("value", {})
        except ValueError:
            value = {}
        raise WebDriverError(f"{method} {url}: {value.get('error', error.code)}: {value.get('message', '')}") from None
    except (urllib.error.URLError, socket.timeout, TimeoutError, ConnectionError) as error:
        raise WebDriverError(f"{method} {url}: {error}") from None


class Driver:
    """One driver process, WebKitWebDriver unless another is named; the program it starts inherits
    its environment and output."""

    def __init__(self, env, log_path, program="WebKitWebDriver"):
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}"
        self.log = open(log_path, "ab")
        self.process = subprocess.Popen([program, f"--port={self.port}"], env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)
        deadline = time.monotonic() + 10
        while True:
            try:
                _request("GET", self.base + "/status", timeout=2)
                return
            except WebDriverError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    self.stop()
                    raise WebDriverError(f"{program} did not start") from None
                time.sleep(0.1)

    def new_session(self, binary, args=(), timeout=30):
        return self.session_with({"webkitgtk:browserOptions": {"binary": binary, "args": list(args)}},
                                 timeout)

    def session_with(self, capabilities, timeout=30):
        value = _request("POST", self.base + "/session", {"capabilities": {"alwaysMatch": capabilities}},
                         timeout=timeout)
        return Session(self.base + "/session/" + value["sessionId"])

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, 15)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, 9)
                self.process.wait()
        self.log.close()


class Session:
    def __init__(self, url):
        self.url = url

    def call(self, method, path, body=None, timeout=10):
        return _request(method, self.url + path, body, timeout)

    def execute(self, script, *args, timeout=10):
        return self.call("POST", "/execute/sync", {"script": script, "args": list(args)}, timeout)

    def execute_async(self, script, *args, timeout=30):
        return self.call("POST", "/execute/async", {"script": script, "args": list(args)}, timeout)

    def window_handles(self):
        return self.call("GET", "/window/handles")

    def window_handle(self):
        return self.call("GET", "/window")

    def switch_to_window(self, handle):
        self.call("POST", "/window", {"handle": handle})

    def current_url(self):
        return self.call("GET", "/url")

    def navigate(self, url, timeout=15):
        self.call("POST", "/url", {"url": url}, timeout)

    def delete(self):
        try:
            _request("DELETE", self.url, timeout=10)
        except WebDriverError:
            pass
