#!/usr/bin/env bash
# Takes docs/buttons-editor.png: starts the buttons editor under Xvfb on a
# fresh suite folder (it shows the delivered catalogues), chooses the third
# web page row and lights the "Add Row" caption, and saves the window.
# Needs a built umbbuttons:
#   BUILD_DIR=build scripts/screenshot-umbbuttons.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
out=${1:-docs/buttons-editor.png}
program="$PWD/$build/bin/umbbuttons"
if [ ! -x "$program" ] || [ ! -e "$PWD/$build/bin/libumbbuttons-window.so" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2 --target umbbuttons umbbuttons-window
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/docs"

display=""
for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "screenshot-umbbuttons: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x800x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display
env HOME="$work" XDG_DOCUMENTS_DIR="$work/docs" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
    "$program" >"$work/app.log" 2>&1 &
app_pid=$!
wid=""
for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name '^Buttons Editor$' 2>/dev/null | head -n1) && [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "screenshot-umbbuttons: the window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"

# The third web page row, then the mouse over "Add Row" (taken before its
# tool tip shows).
xdotool mousemove --window "$wid" 180 153 click 1
sleep 0.3
xdotool mousemove --window "$wid" 71 155
sleep 0.25

mkdir -p "$(dirname "$out")"
import -display "$display" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "saved $out"
