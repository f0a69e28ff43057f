#!/usr/bin/env bash
# Takes the flowmere pictures in docs/ under Xvfb, each in a state where a
# fault was once seen:
#   flowmere.png               sampling loopback traffic: sample lines whole,
#                              skinned scroll bar corners, interface box
#                              without a needless scroll bar
#   flowmere-system-report.png the system report with its columns lined up and
#                              its user folders (HOME has no user-dirs.dirs)
#   flowmere-report-failed.png Create report where no program opens RTF
#                              files: UmbReport says so in a message box
# Needs nothing but a build (made when missing):
#   BUILD_DIR=build scripts/screenshot-flowmere.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
shot=screenshot-flowmere
# shellcheck source=screenshot-common.sh
. scripts/screenshot-common.sh

out=${1:-docs}
shot_build flowmere flowmere-window UmbReport
work=$(mktemp -d)
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    pkill -f "$PWD/$build/bin/UmbReport" 2>/dev/null || true
    shot_cleanup
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

shot_start_x 1024x640
# A fresh home: no user-dirs.dirs and no application for RTF files.
mkdir -p "$work/home"
env HOME="$work/home" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb "$PWD/$build/bin/flowmere" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(shot_window '^NetControlForm$') || { cat "$work/app.log" >&2; exit 1; }
sleep 1

# Start Analyze; some traffic on loopback for the lists.
xdotool mousemove --window "$wid" 70 83 click 1
for _ in $(seq 20); do
    python3 -c 'import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.sendto(b"x" * 1200, ("127.0.0.1", 9))' || true
    sleep 0.25
done
shot_save "$wid" "$out/flowmere.png"

# Stop, Current User Info, down to the folders.
xdotool mousemove --window "$wid" 70 83 click 1
sleep 0.5
xdotool mousemove --window "$wid" 70 255 click 1
sleep 1.5
xdotool mousemove --window "$wid" 400 300 click 1
xdotool key --window "$wid" ctrl+End
sleep 0.5
shot_save "$wid" "$out/flowmere-system-report.png"

# Create report: UmbReport finds no application for RTF files.
xdotool mousemove --window "$wid" 175 45 click 1
shot_window '^UmbReport$' >/dev/null || exit 1
sleep 1
shot_save_screen "$out/flowmere-report-failed.png"
