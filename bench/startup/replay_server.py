"""Serves the built front end on loopback as the desktop program serves it from memory (the file
of the path, else "index.html", the only page the build has), with a bridge in the page that
answers the calls from a recording of the desktop program's answers. A browser then runs the
same front end with the same data and no back end.

    replay_server.py <dist-dir> <answers.json> <port> [flag-service]
"""

import json
import sys
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

# The page's bridge: the calls the recording holds get its answers (by command and arguments,
# else by command alone); any other call is refused as the shell refuses an unknown command.
BRIDGE = """<script>(() => {
  const answers = %s;
  const key = (cmd, args) => cmd + " " + JSON.stringify(args, Object.keys(args).sort());
  const byCall = new Map(answers.map((a) => [key(a.cmd, a.args), a]));
  const byCommand = new Map(answers.map((a) => [a.cmd, a]));
  window.__KICKDESK__ = Object.freeze({
    label: "main",
    flagService: %s,
    invoke(cmd, args) {
      const answer = byCall.get(key(cmd, args ?? {})) ?? byCommand.get(cmd);
      if (!answer) return Promise.reject("unknown command " + cmd);
      return answer.ok ? Promise.resolve(answer.value) : Promise.reject(answer.error);
    },
    listen() { return () => {}; },
  });
})();</script>"""


class Handler(SimpleHTTPRequestHandler):
    def __init__(self, *args, page, **kwargs):
        self.page = page
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def do_GET(self):
        root = Path(self.directory)
        path = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/")
        if path and path != "index.html" and (root / path).is_file():
            return super().do_GET()
        body = self.page
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    dist, answers, port = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
    index = (dist / "index.html").read_text()
    flag_service = sys.argv[4] if len(sys.argv) > 4 else None
    bridge = BRIDGE % (json.dumps(json.loads(answers.read_text()), ensure_ascii=False),
                       json.dumps(flag_service))
    page = index.replace("<head>", "<head>" + bridge, 1).encode()
    handler = partial(Handler, directory=str(dist), page=page)
    ThreadingHTTPServer(("127.0.0.1", port), handler).serve_forever()


if __name__ == "__main__":
    main()
