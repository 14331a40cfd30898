#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel --target kognitra

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No desktop: a virtual display of its own (the install step above brings
  # xvfb-run along).
  if command -v xvfb-run >/dev/null 2>&1; then
    echo "run.sh: no display found; starting Kognitra on a virtual display (xvfb-run)." >&2
    echo "run.sh: stop it with Ctrl+C." >&2
    # In a session of its own, Ctrl+C reaches this script alone, which ends
    # the program before its display, so nothing complains of a lost display.
    # A job started with & ignores Ctrl+C's signal; the program gets it back.
    setsid env --default-signal=INT xvfb-run -a -s '-screen 0 1280x1024x24' \
      "$build/shell/kognitra" "$@" &
    runner=$!
    stop() {
      # The session is setsid's own, or its child's when setsid had to fork.
      for session in "$runner" $(pgrep -P "$runner"); do
        pkill -INT -x kognitra -s "$session" && break
      done
      wait "$runner" || true
      exit 0
    }
    trap stop INT TERM
    status=0
    wait "$runner" || status=$?
    exit "$status"
  fi
  echo "run.sh: no display found (DISPLAY is not set); start Kognitra from a desktop session." >&2
  exit 1
fi
exec "$build/shell/kognitra" "$@"
