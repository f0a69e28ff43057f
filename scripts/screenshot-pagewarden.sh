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

build=${BUILD_DIR:-build}
out=${1:-docs/pagewarden.png}
program="$PWD/$build/bin/pagewarden"
if [ ! -x "$program" ] || [ ! -e "$PWD/$build/bin/libpagewarden-window.so" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2 --target pagewarden pagewarden-window pagewarden_share
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
server_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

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

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$work/site" "$port" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
done

display=""
for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
done
[ -n "$display" ] || { echo "screenshot-pagewarden: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x800x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display
env HOME="$work" XDG_DOCUMENTS_DIR="$work/docs" XDG_DOWNLOAD_DIR="$work/dl" XDG_DATA_HOME="$work/data" \
    XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" \
    "$program" "http://127.0.0.1:$port/index.html" >"$work/app.log" 2>&1 &
app_pid=$!
wid=""
for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --name '^Fen Notes$' 2>/dev/null | tail -n1) && [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "screenshot-pagewarden: the window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
sleep 2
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

mkdir -p "$(dirname "$out")"
import -display "$display" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "saved $out"
