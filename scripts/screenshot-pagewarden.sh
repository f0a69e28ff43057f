#!/usr/bin/env bash
# Takes docs/pagewarden.png: starts pagewarden under Xvfb with a window of
# 1040 x 640 and every side panel shown (through its settings file), at a page
# served on 127.0.0.1 by a small server of the script, goes to a second page
# so Back lights up, and saves the window with the mouse over the first web
# page button (its hint in the panel's title, its name in the status line).
# Needs a built pagewarden:
#   BUILD_DIR=build scripts/screenshot-pagewarden.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
shot=screenshot-pagewarden
# shellcheck source=screenshot-common.sh
. scripts/screenshot-common.sh

out=${1:-docs/pagewarden.png}
program="$PWD/$build/bin/pagewarden"
shot_build pagewarden pagewarden-window
cmake --build "$build" -j2 --target pagewarden_share >/dev/null

shot_begin

# Two pages; the first has no background of its own (the canvas is white).
mkdir -p "$work/site" "$work/docs/Vantrel/Config"
cat >"$work/site/index.html" <<'HTML'
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Fen Notes</title>
<style>body{font-family:"DejaVu Sans",sans-serif;margin:22px;max-width:560px;line-height:1.45}
h1{font-weight:normal;color:#3a3a14}</style></head>
<body><h1>Birds of the marsh</h1>
<p>This week the reed warblers came back to the north bank, and a bittern was heard
booming at dusk. The water is high after the rain; the lower path is closed.</p>
<p><a href="walks.html">Next walks</a> | <a href="archive.html">Archive</a></p>
<ul><li>Reed warbler: 14</li><li>Bearded tit: 6</li><li>Marsh harrier: 2</li></ul>
</body></html>
HTML
sed -e 's/Fen Notes/Fen Notes: walks/' -e 's/Birds of the marsh/Next walks/' "$work/site/index.html" >"$work/site/walks.html"
printf '[SIZE]\nHeight=640\nWidth=1040\n[PANELS VISIBLE]\nSystem Panel=1\nSpeed Buttons=1\n[ECO MODE]\nEco Mode=1\n' \
    >"$work/docs/Vantrel/Config/WebTools.ini"

shot_serve "$work/site" "$work/server.log"
port=$shot_port
shot_start_x 1280x800
env HOME="$work" XDG_DOCUMENTS_DIR="$work/docs" XDG_DOWNLOAD_DIR="$work/dl" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" \
    "$program" "http://127.0.0.1:$port/index.html" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(shot_window '^Fen Notes$') || { cat "$work/app.log" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"

# Type the second page's address into the box and press Enter.
xdotool mousemove --window "$wid" 200 $((27 + 13)) click 1
xdotool key --window "$wid" ctrl+a
xdotool type --window "$wid" --delay 10 "  127.0.0.1:$port/walks.html "
xdotool key --window "$wid" Return
for _ in $(seq 100); do
    grep -q "GET /walks.html" "$work/server.log" && break
    sleep 0.1
done
sleep 3
# The mouse over the first web page button: SB1 sits at 5, 24 in the link
# panel, at the top of the 398 wide side panel on the right.
panel=$((WIDTH - 20 - 1 - 398))
xdotool mousemove --window "$wid" $((panel + 5 + 24)) $((27 + 1 + 26 + 24 + 24))
sleep 1.5

shot_save "$wid" "$out"
