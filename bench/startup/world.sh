# The world both window benchmarks run their programs in, sourced by bench/desktop_startup and
# bench/page_switch from the repository's root: the built program and front end, Debian's
# chromium, one Xvfb screen, a loopback server of the final schedule document, kick_desk's
# recorded answers and a server of the built front end that replays them.

binary=$PWD/build/kick_desk
dist=$PWD/frontend/dist

require_build() {
  [ -x "$binary" ] || { echo "build/kick_desk is missing: run scripts/build" >&2; exit 1; }
  [ -f "$dist/index.html" ] || { echo "frontend/dist is missing: run scripts/build" >&2; exit 1; }
}

# Installs the Debian packages given whose command is missing: "package:command" each.
install_missing() {
  local wanted=() entry
  for entry in "$@"; do
    command -v "${entry#*:}" >/dev/null 2>&1 || wanted+=("${entry%%:*}")
  done
  [ ${#wanted[@]} -gt 0 ] || return 0
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "$(basename "$0"): installing ${wanted[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${wanted[@]}"
}

# Runs the calling script again inside its own D-Bus session and X server, with its arguments.
enter_screen() {
  export KICKDESK_BENCH_INNER=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$@"
}

# A work folder, $work, and the servers started in it, all gone when the script ends.
open_work() {
  work=$(mktemp -d)
  pids=()
  trap close_work EXIT
}
close_work() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}

# A keyring of the work folder's own, unlocked, as on a desktop after logging in: the pages that
# read the stored secrets get their answers at once instead of waiting on an unlock prompt.
unlock_keyring() {
  export HOME=$work/home
  mkdir -p "$HOME"
  local line
  while IFS= read -r line; do
    [[ "$line" == *=* ]] && export "${line?}"
  done < <(echo kickdesk-bench | gnome-keyring-daemon --unlock --components=secrets)
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

wait_for_server() {
  for _ in $(seq 1 100); do
    python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=2)' \
      "http://127.0.0.1:$1/$2" 2>/dev/null && return
    sleep 0.1
  done
  echo "$(basename "$0"): no server on port $1" >&2
  exit 1
}

# Serves the final schedule document and writes the environment that points kick_desk at it,
# with any further "NAME": "value" pairs given, to $work/app_env.json.
serve_schedule() {
  local schedule_port extra=""
  schedule_port=$(free_port)
  python3 -m http.server "$schedule_port" --bind 127.0.0.1 --directory tests/fixtures/openfootball \
    >/dev/null 2>&1 &
  pids+=($!)
  wait_for_server "$schedule_port" worldcup-2026-final.json
  [ $# -eq 0 ] || extra=", $(IFS=,; echo "$*")"
  cat > "$work/app_env.json" <<JSON
{"KICKDESK_SCHEDULE_SOURCES": "http://127.0.0.1:$schedule_port/worldcup-2026-final.json",
 "KICKDESK_FOOTBALL_DATA_URL": "http://127.0.0.1:9"$extra}
JSON
}

# Records kick_desk's answers to the pages' calls into $work/answers.json.
record_answers() {
  echo "recording kick_desk's answers to the pages' calls"
  mkdir -p "$work/recording/data/com.kickdesk.app" "$work/recording/config" "$work/recording/cache"
  echo '{"agreement_accepted_version": "v1.1"}' > "$work/recording/data/com.kickdesk.app/settings.json"
  XDG_DATA_HOME=$work/recording/data XDG_CONFIG_HOME=$work/recording/config \
    XDG_CACHE_HOME=$work/recording/cache \
    /usr/bin/python3 bench/startup/record_answers.py "$binary" "$work/app_env.json" \
    "$work/recording" "$work/answers.json"
}

# Serves the built front end with the replaying bridge; its address goes to $replay_url. An
# argument is the flag service the page's bridge names.
serve_replay() {
  local replay_port
  replay_port=$(free_port)
  /usr/bin/python3 bench/startup/replay_server.py "$dist" "$work/answers.json" "$replay_port" "$@" &
  pids+=($!)
  wait_for_server "$replay_port" index.html
  replay_url=http://127.0.0.1:$replay_port/
}
