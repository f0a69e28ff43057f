#!/usr/bin/env bash
# Takes the pictures of the side panel's four tabs: docs/pagewarden-options.png,
# docs/pagewarden-information.png, docs/pagewarden-favorites.png and
# docs/pagewarden-history.png. Starts pagewarden under Xvfb with a window of
# 1100 x 760 (through its settings file) on a page served on 127.0.0.1 by a
# small server of the script; ticks "Dont execute scripts" on the System
# Tools tab (the page reloads without its script), writes the host report on
# the Information tab, visits a second page, shows the History tab's time
# grid and the Web Pages tab with a few favorites of the script. Needs a
# built pagewarden:
#   BUILD_DIR=build scripts/screenshot-pagewarden-tools.sh [OPTIONS.png INFORMATION.png FAVORITES.png HISTORY.png]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
options_out=${1:-docs/pagewarden-options.png}
information_out=${2:-docs/pagewarden-information.png}
favorites_out=${3:-docs/pagewarden-favorites.png}
history_out=${4:-docs/pagewarden-history.png}
program="$PWD/$build/bin/pagewarden"
if [ ! -x "$program" ] || [ ! -e "$PWD/$build/bin/libpagewarden-window.so" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j2 --target pagewarden pagewarden-window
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

mkdir -p "$work/site" "$work/docs/Vantrel/Config"
cat >"$work/site/index.html" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Pagewarden fixture page</title></head>
<body><h1>Fixture page on 127.0.0.1</h1><p>A small page served by the screenshot run.</p>
<script>document.body.insertAdjacentHTML('beforeend', '<p id="js">Script ran.</p>');</script></body></html>
HTML
cat >"$work/site/second.html" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Second fixture page</title></head>
<body><h1>Second page</h1><p>Visited for the history.</p></body></html>
HTML
# A few favorites and a folder of them in the program's Favorites folder.
favorites="$work/data/umbrane/Favorites"
mkdir -p "$favorites/Suite tools"
shortcut() {
    printf '[InternetShortcut]\r\nURL=%s\r\nWorkingDirectory=/\r\nIconIndex=0\r\nShowCommand=7\r\nIconFile=\r\n' "$2" >"$1.url"
}
shortcut "$favorites/Debian" "https://www.debian.org/"
shortcut "$favorites/Qt documentation" "https://doc.qt.io/"
shortcut "$favorites/RIPE database" "https://apps.db.ripe.net/"
shortcut "$favorites/Suite tools/Wikipedia" "https://www.wikipedia.org/"
# The delivered settings with a larger window and the link buttons hidden,
# so the tabs have room.
sed -e 's/^Height=.*/Height=760/' -e 's/^Width=.*/Width=1100/' -e 's/^Speed Buttons=.*/Speed Buttons=0/' \
    organizer/share/Config/WebTools.ini >"$work/docs/Vantrel/Config/WebTools.ini"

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
[ -n "$display" ] || { echo "screenshot-pagewarden-tools: no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x900x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display
env HOME="$work" XDG_DOCUMENTS_DIR="$work/docs" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" \
    QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" \
    "$program" "http://127.0.0.1:$port/" >"$work/app.log" 2>&1 &
app_pid=$!
wid=""
for _ in $(seq 200); do
    wid=$(xdotool search --onlyvisible --name 'Pagewarden fixture page' 2>/dev/null | head -n1) && [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "screenshot-pagewarden-tools: the window did not appear" >&2; cat "$work/app.log" >&2; exit 1; }
sleep 3
wid=$(xdotool search --onlyvisible --name 'Pagewarden fixture page' 2>/dev/null | tail -n1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }

# System Tools, then "Dont execute scripts": the page reloads without "Script ran.".
click 851 148
sleep 1
click 692 388
sleep 3
mkdir -p "$(dirname "$options_out")" "$(dirname "$information_out")" "$(dirname "$favorites_out")" \
    "$(dirname "$history_out")"
import -display "$display" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$options_out"
click 692 388
sleep 2

# Information, then the button beside the empty Domain box: the host report.
click 931 148
sleep 1
click 1058 172
sleep 2
xdotool mousemove $((X + 400)) $((Y + 500))
sleep 1
import -display "$display" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$information_out"

# A second page typed into the address box, then the History tab's time grid.
click 400 38
xdotool key ctrl+a
xdotool type "http://127.0.0.1:$port/second.html"
xdotool key Return
sleep 3
click 782 148
sleep 1
click 710 181
sleep 1
xdotool mousemove $((X + 400)) $((Y + 500))
sleep 1
import -display "$display" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$history_out"

# The Web Pages tab with the script's favorites.
click 718 148
sleep 1
xdotool mousemove $((X + 400)) $((Y + 500))
sleep 1
import -display "$display" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$favorites_out"
echo "saved $options_out $information_out $history_out $favorites_out"
