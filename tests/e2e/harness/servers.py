"""Loopback HTTP servers standing in for the schedule sources, football-data, the update host and a
language-model service."""

import copy
import json
import re
import socket
import subprocess
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

REPO = Path(__file__).resolve().parents[3]
FIXTURES = REPO / "tests" / "fixtures"
# The openly licensed (MIT) flag-icons set of npm, installed with the front end's packages.
FLAG_SVGS = REPO / "frontend" / "node_modules" / "flag-icons" / "flags" / "4x3"
FLAG_PNGS = REPO / "build" / "e2e" / "flags-w40"
FLAG_PATH = re.compile(r"^/w40/([a-z]{2}(?:-[a-z]{3})?)\.png$")


def fixture_bytes(relative):
    return (FIXTURES / relative).read_bytes()


def fixture_json(relative):
    return json.loads(fixture_bytes(relative))


class Route:
    """One answer, with any further header lines. With `hold_after`, the body stops after that many
    bytes until `release()`, so a test can look at a download under way."""

    def __init__(self, body, content_type="application/json", status=200, hold_after=None, headers=None):
        self.body = body if isinstance(body, bytes) else json.dumps(body, ensure_ascii=False).encode()
        self.content_type = content_type
        self.status = status
        self.hold_after = hold_after
        self.headers = headers or {}
        self.released = threading.Event()

    def release(self):
        self.released.set()

    def write_body(self, out):
        if self.hold_after is None:
            out.write(self.body)
            return
        out.write(self.body[:self.hold_after])
        out.flush()
        self.released.wait(120)
        out.write(self.body[self.hold_after:])


class EndlessRoute:
    """An answer of `size` bytes of blanks, written as it goes rather than held in memory, for
    hosts that send far more than any document."""

    def __init__(self, size, content_type="application/json"):
        self.size = size
        self.content_type = content_type
        self.status = 200


class LoopbackServer:
    """Answers GET and POST requests from a table of paths, else from the fallback (a route, or a
    function of the path answering one or None); every request is recorded with its headers, its
    body and the moment it came (time.monotonic())."""

    def __init__(self, routes=None, fallback=None):
        self.routes = dict(routes or {})
        self.fallback = fallback
        self.requests = []
        server = self

        class Handler(BaseHTTPRequestHandler):
            def do_POST(self):
                self.do_GET()

            def do_GET(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length) if length else b""
                server.requests.append({"path": self.path, "headers": dict(self.headers), "body": body,
                                        "at": time.monotonic()})
                path = self.path.split("?")[0]
                route = server.routes.get(path)
                if route is None:
                    route = server.fallback(path) if callable(server.fallback) else server.fallback
                if route is None:
                    self.send_error(404)
                    return
                self.send_response(route.status)
                self.send_header("Content-Type", route.content_type)
                if isinstance(route, EndlessRoute):
                    self.send_header("Content-Length", str(route.size))
                    self.end_headers()
                    chunk = b" " * (1 << 20)
                    try:
                        for _ in range(route.size // len(chunk)):
                            self.wfile.write(chunk)
                    except (BrokenPipeError, ConnectionResetError):
                        pass  # the client stopped reading, as it should
                    return
                self.send_header("Content-Length", str(len(route.body)))
                for name, value in route.headers.items():
                    self.send_header(name, value)
                self.end_headers()
                route.write_body(self.wfile)

            def log_message(self, *args):
                pass

        self.httpd = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def base(self):
        return f"http://127.0.0.1:{self.httpd.server_port}"

    def url(self, path):
        return self.base + path

    def paths(self):
        return [r["path"] for r in self.requests]

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class SilentHost:
    """A host on the loopback interface that takes every connection and never answers, as a hung
    server does. stop() drops the connections, so that the clients still waiting fail at once."""

    def __init__(self):
        self.listener = socket.create_server(("127.0.0.1", 0), backlog=64)
        self.peers = []
        self.thread = threading.Thread(target=self._take_connections, daemon=True)
        self.thread.start()

    def _take_connections(self):
        while True:
            try:
                peer, _ = self.listener.accept()
            except OSError:
                return  # stopped
            self.peers.append(peer)

    def url(self, path):
        return f"http://127.0.0.1:{self.listener.getsockname()[1]}{path}"

    def connections(self):
        return len(self.peers)

    def stop(self):
        self.listener.shutdown(socket.SHUT_RDWR)
        self.listener.close()
        self.thread.join()
        for peer in self.peers:
            peer.close()


def refused_url(path):
    """An address on the loopback interface where nothing listens: every request is refused."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    return f"http://127.0.0.1:{port}{path}"


def schedule_document(moment):
    """The openfootball document of a tournament moment: pre-tournament, group-stage, knockouts, final."""
    return Route(fixture_bytes(f"openfootball/worldcup-2026-{moment}.json"))


class ScheduleServer(LoopbackServer):
    """Serves the document of a tournament moment at /worldcup.json."""

    def __init__(self, moment):
        super().__init__({"/worldcup.json": schedule_document(moment)})

    def serve_moment(self, moment):
        """From now on serves the document of another moment, as the source would as time goes on."""
        self.routes["/worldcup.json"] = schedule_document(moment)


def schedule_server(moment="group-stage"):
    return ScheduleServer(moment)


def football_data_document(live=()):
    """The final football-data answer with the listed matches (by index) turned live: IN_PLAY,
    1-0 at full time so far."""
    document = copy.deepcopy(fixture_json("football-data/wc-2026-matches-final.json"))
    for index in live:
        match = document["matches"][index]
        match["status"] = "IN_PLAY"
        match["score"]["winner"] = None
        match["score"]["fullTime"] = {"home": 1, "away": 0}
        match["score"]["halfTime"] = {"home": 1, "away": 0}
    return document


def football_data_server(live=()):
    """Answers the match list on any path, so either a base URL or the full one can be configured."""
    return LoopbackServer(fallback=Route(football_data_document(live)))


FLAG_MAKING = threading.Lock()
# A flag never changes: the service lets it be kept, as content delivery networks do.
FLAG_HEADERS = {"Cache-Control": "public, max-age=86400"}


def flag_png(path):
    """The 40-pixel-wide PNG of the flag at /w40/<code>.png, made from its SVG on first use (one
    at a time: a page asks for the same flag several times at once)."""
    found = FLAG_PATH.match(path)
    svg = FLAG_SVGS / f"{found.group(1)}.svg" if found else None
    if svg is None or not svg.exists():
        return None
    png = FLAG_PNGS / f"{found.group(1)}.png"
    with FLAG_MAKING:
        if png.exists():
            return Route(png.read_bytes(), "image/png", headers=FLAG_HEADERS)
        FLAG_PNGS.mkdir(parents=True, exist_ok=True)
        made = png.with_suffix(".part")
        subprocess.run(["rsvg-convert", "--width", "40", "--format", "png", "--output", str(made), str(svg)],
                       check=True, timeout=20)
        made.replace(png)
        return Route(png.read_bytes(), "image/png", headers=FLAG_HEADERS)


def flag_server():
    """Stands in for the public flag service: /w40/<code>.png as that service names its flags."""
    return LoopbackServer(fallback=flag_png)


CHAT_COMPLETIONS = "/v1/chat/completions"


class ModelServer(LoopbackServer):
    """An OpenAI-compatible chat service at /v1/chat/completions (base address `url("/v1")`)."""

    def __init__(self):
        super().__init__()
        self.reply_with("你好，我在听。")

    def reply_with(self, text):
        self.routes[CHAT_COMPLETIONS] = Route({"choices": [{"message": {"role": "assistant", "content": text}}]})

    def refuse(self, status, document):
        self.routes[CHAT_COMPLETIONS] = Route(document, status=status)

    def prompts(self):
        """The user message of every request, oldest first."""
        return [json.loads(r["body"])["messages"][-1]["content"] for r in self.requests if r["path"] == CHAT_COMPLETIONS]
