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
shot=screenshot-pagewarden-tools
# shellcheck source=screenshot-common.sh
. scripts/screenshot-common.sh

options_out=${1:-docs/pagewarden-options.png}
information_out=${2:-docs/pagewarden-information.png}
favorites_out=${3:-docs/pagewarden-favorites.png}
history_out=${4:-docs/pagewarden-history.png}
program="$PWD/$build/bin/pagewarden"
shot_build pagewarden pagewarden-window
shot_begin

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

shot_serve "$work/site" "$work/server.log"
port=$shot_port
shot_start_x 1280x900
env HOME="$work" XDG_DOCUMENTS_DIR="$work/docs" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" \
    QT_QPA_PLATFORM=xcb QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu" \
    "$program" "http://127.0.0.1:$port/" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(shot_window 'Pagewarden fixture page') || { cat "$work/app.log" >&2; exit 1; }
sleep 2
eval "$(xdotool getwindowgeometry --shell "$wid")"
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }

# System Tools, then "Dont execute scripts": the page reloads without "Script ran.".
click 851 148
sleep 1
click 692 388
sleep 3
shot_save "$wid" "$options_out"
click 692 388
sleep 2

# Information, then the button beside the empty Domain box: the host report.
click 931 148
sleep 1
click 1058 172
sleep 2
xdotool mousemove $((X + 400)) $((Y + 500))
sleep 1
shot_save "$wid" "$information_out"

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
shot_save "$wid" "$history_out"

# The Web Pages tab with the script's favorites.
click 718 148
sleep 1
xdotool mousemove $((X + 400)) $((Y + 500))
sleep 1
shot_save "$wid" "$favorites_out"
