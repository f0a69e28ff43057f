#!/usr/bin/env bash
# Takes docs/buttons-editor.png: starts the buttons editor under Xvfb on a
# fresh suite folder (it shows the delivered catalogues), chooses the third
# web page row and lights the "Add Row" caption, and saves the window.
# Needs a built umbbuttons:
#   BUILD_DIR=build scripts/screenshot-umbbuttons.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
shot=screenshot-umbbuttons
# shellcheck source=screenshot-common.sh
. scripts/screenshot-common.sh

out=${1:-docs/buttons-editor.png}
program="$PWD/$build/bin/umbbuttons"
shot_build umbbuttons umbbuttons-window

shot_begin
mkdir -p "$work/docs"

shot_start_x 1280x800
env HOME="$work" XDG_DOCUMENTS_DIR="$work/docs" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
    "$program" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(shot_window '^Buttons Editor$') || { cat "$work/app.log" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"

# The third web page row, then the mouse over "Add Row" (taken before its
# tool tip shows).
xdotool mousemove --window "$wid" 180 153 click 1
sleep 0.3
xdotool mousemove --window "$wid" 71 155
sleep 0.25

shot_save "$wid" "$out"
