#!/usr/bin/env bash
# Takes docs/tagsifter.png: starts tagsifter under Xvfb with a window of
# 1000 x 620 (through its settings file), lets the preview browser show a
# page served on 127.0.0.1 by a small server of the script, switches the
# default filters on, runs "Parse Page" and saves the window once the page
# and the report have been painted. Needs a built tagsifter:
#   BUILD_DIR=build scripts/screenshot-tagsifter.sh [OUTPUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
out=${1:-docs/tagsifter.png}
program="$PWD/$build/bin/tagsifter"
if [ ! -x "$program" ] || [ ! -e "$PWD/$build/bin/libtagsifter-window.so" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2 --target tagsifter tagsifter-window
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

# The page to analyse.
mkdir -p "$work/site" "$work/docs/Vantrel/Config"
cat >"$work/site/logo.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="120" height="60"><rect width="120" height="60" rx="8" fill="#404020"/>
<text x="60" y="38" font-family="sans-serif" font-size="20" fill="#d0d080" text-anchor="middle">Fen Post</text></svg>
SVG
cat >"$work/site/index.html" <<'HTML'
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>The Fen Post: birds of the marsh</title>
<meta name="description" content="Weekly notes on the birds of the fen">
<meta name="author" content="Ada Reed"><meta name="keywords" content="birds, marsh, fen, reed warbler">
<style>body{font-family:sans-serif;margin:18px;color:#222;background:#f4f1e4}h1{color:#4a4a1a}
.box{border:1px solid #a0a060;padding:8px;margin:10px 0;background:#fffdf2}a{color:#6a6a20}</style>
<script src="/stats.js"></script></head>
<body bgcolor="#f4f1e4" link="#6a6a20" vlink="#404020">
<img src="/logo.svg" alt="The Fen Post" width="120" height="60">
<h1>Birds of the marsh</h1>
<p>This week the <a href="/reed-warbler.html" title="Reed warbler">reed warblers</a> came back to the
north bank, and a <font color="#aa3300" face="Georgia">bittern</font> was heard booming at dusk.</p>
<div class="box" align="left">Next walk: Saturday, 7 o'clock at the <a href="/map.html#gate">east gate</a>.</div>
<form action="/subscribe" method="post"><input name="mail" placeholder="your e-mail"> <button>Subscribe</button></form>
<hr width="60%" align="left">
<marquee direction="left" bgcolor="#e8e4c8">Ringing season opens on the first of May</marquee>
<!-- counter: 1234 -->
<p><a href="/archive.html">Archive</a> | <a href="/contact.html" target="_blank">Contact</a></p>
</body></html>
HTML
echo "// visits" >"$work/site/stats.js"
# A larger window than the design size, through the settings file.
printf '[Position]\nLeft=0\nTop=0\nHeight=620\nWidth=1000\n' >"$work/docs/Vantrel/Config/UmbParser.ini"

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
[ -n "$display" ] || { echo "screenshot-tagsifter: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x800x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display
env HOME="$work" XDG_DOCUMENTS_DIR="$work/docs" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
    QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" "$program" >"$work/app.log" 2>&1 &
app_pid=$!
wid=""
for _ in $(seq 150); do
    wid=$(xdotool search --onlyvisible --name '^UmbParser$' 2>/dev/null | head -n1) && [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "screenshot-tagsifter: the window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
# The web engine re-creates the native window once while it sets up: take the
# one that is still there after a moment.
sleep 3
wid=$(xdotool search --onlyvisible --name '^UmbParser$' 2>/dev/null | tail -n1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
# Window coordinates of the controls (the side column is 330 wide on the right).
column=$((WIDTH - 20 - 1 - 330))

# The address, Enter: the preview shows the page.
xdotool mousemove --window "$wid" 300 13 click 1
xdotool type --window "$wid" --delay 15 "127.0.0.1:$port/index.html"
xdotool key --window "$wid" Return
sleep 3
# Default ON, then Parse Page.
xdotool mousemove --window "$wid" $((column + 240 + 44)) $((27 + 4 + 9)) click 1
sleep 0.5
xdotool mousemove --window "$wid" $((column + 41)) $((27 + 53)) click 1
# Wait for the report (the status line counts it) and for painted frames.
for _ in $(seq 100); do
    grep -q "GET /index.html" "$work/server.log" && break
    sleep 0.1
done
sleep 4
# Hover over Parse Page: its caption lights up.
xdotool mousemove --window "$wid" $((column + 41)) $((27 + 50))
sleep 1

mkdir -p "$(dirname "$out")"
import -display "$display" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "saved $out"
