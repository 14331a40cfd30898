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
    exec xvfb-run -a -s '-screen 0 1280x1024x24' "$build/shell/kognitra" "$@"
  fi
  echo "run.sh: no display found (DISPLAY is not set); start Kognitra from a desktop session." >&2
  exit 1
fi
exec "$build/shell/kognitra" "$@"
