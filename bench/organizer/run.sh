#!/usr/bin/env bash
# pagewarden's start: process start to the first local page loaded, against a
# bare QWebEngineView program on the same page. Runs under its own Xvfb with
# a suite folder tree and profile of its own, prepared by one untimed start.
#   bash bench/organizer/run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
cmake --build "$build" -j2 --target pagewarden pagewarden-window pagewarden_share umb_barewebview

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display HOME="$work" XDG_DOCUMENTS_DIR="$work/docs" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
    QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
startup="python3 bench/organizer/startup.py"
# First start: copies the default files and makes the profile's folders.
$startup "$build/bin/pagewarden"

hyperfine -N --warmup 3 --runs "${RUNS:-20}" --export-markdown "$work/table.md" \
    "$startup $build/bin/pagewarden" \
    "$startup $build/bin/umb_barewebview"
cat "$work/table.md"
