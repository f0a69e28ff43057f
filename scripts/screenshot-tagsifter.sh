#!/usr/bin/env bash
# Takes the tagsifter pictures in docs/ under Xvfb, each in a state where a
# fault was once seen:
#   tagsifter-small.png        800 x 500 before any page: the status caption
#                              of "Page Back" whole inside the outline, back,
#                              reload and forward with their disabled pictures
#   tagsifter-resize-band.png  the resize grip dragged: the band is an outline
#                              and the window stays visible under it
#   tagsifter-save-dialog.png  the save dialog, skinned throughout
#   tagsifter.png              1000 x 620 (through its settings file): a page
#                              served on 127.0.0.1 by a small server of the
#                              script, the default filters, "Parse Page" run,
#                              and the reload button's caption
# Needs a build (made when missing):
#   BUILD_DIR=build scripts/screenshot-tagsifter.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
shot=screenshot-tagsifter
# shellcheck source=screenshot-common.sh
. scripts/screenshot-common.sh

out=${1:-docs}
program="$PWD/$build/bin/tagsifter"
shot_build tagsifter tagsifter-window

work=$(mktemp -d)
app_pid=""
server_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    shot_cleanup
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

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$work/site" "$port" >"$work/server.log" 2>&1 &
server_pid=$!
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.1
done

shot_start_x 1280x800

start() {
    env HOME="$work" XDG_DOCUMENTS_DIR="$work/docs" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb \
        QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" "$program" >"$work/app.log" 2>&1 &
    app_pid=$!
    wid=$(shot_window '^UmbParser$') || { cat "$work/app.log" >&2; exit 1; }
    sleep 2
    wid=$(xdotool search --onlyvisible --name '^UmbParser$' 2>/dev/null | tail -n1)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    # Window coordinates of the controls (the side column is 330 wide on the right).
    column=$((WIDTH - 20 - 1 - 330))
}

# At the design size, before any page.
start
xdotool mousemove --window "$wid" $((column + 240 + 12)) $((27 + 49 + 12))
sleep 1
shot_save "$wid" "$out/tagsifter-small.png"
# The resize grip, dragged and held.
xdotool mousemove --window "$wid" $((WIDTH - 24)) $((HEIGHT - 12)) mousedown 1
xdotool mousemove_relative --sync 40 30 mousemove_relative --sync 60 40
sleep 1
shot_save_screen "$out/tagsifter-resize-band.png"
xdotool mouseup 1
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
column=$((WIDTH - 20 - 1 - 330))
# Save result as RTF file: the standard dialog.
xdotool mousemove --window "$wid" $((column + 17)) $((27 + 121)) click 1
sleep 2
shot_save_screen "$out/tagsifter-save-dialog.png"
xdotool key Escape
sleep 0.5
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true

# A larger window than the design size, through the settings file.
printf '[Position]\nLeft=0\nTop=0\nHeight=620\nWidth=1000\n' >"$work/docs/Vantrel/Config/UmbParser.ini"
start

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
# Hover over the reload button: its caption shows at the bottom.
xdotool mousemove --window "$wid" $((column + 270 + 12)) $((27 + 49 + 12))
sleep 1
shot_save "$wid" "$out/tagsifter.png"
