#!/usr/bin/env bash
# Runs a desktop test program on a virtual X server (Xvfb through xvfb-run), so that the
# windows are real X windows; exits 77 (skipped) when xvfb-run is not installed.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed (Debian packages xvfb and xauth; scripts/install-deps installs them)"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"
