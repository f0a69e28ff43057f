# Shared by the screenshot scripts (sourced, not run): builds what a script
# needs, starts a private Xvfb, finds a program's window and saves pictures
# of it. A script sets `shot` to its own name first and calls shot_cleanup
# from its EXIT trap.
#   shot_build TARGET...           build missing targets into $build
#   shot_start_x WIDTHxHEIGHT      Xvfb on a free display; exports DISPLAY
#   shot_window NAME_REGEX         prints the id of the visible window named so
#   shot_save WINDOW_ID FILE       the window as the screen shows it
#   shot_save_screen FILE          the whole screen (dialogs, bands, boxes)

build=${BUILD_DIR:-build}
shot_xvfb_pid=""

shot_build() {
    local missing=0 target
    for target in "$@"; do
        [ -e "$PWD/$build/bin/$target" ] || [ -e "$PWD/$build/bin/lib$target.so" ] || missing=1
    done
    if [ "$missing" -eq 1 ]; then
        cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build "$build" -j2 --target "$@"
    fi
}

shot_start_x() {
    local n display=""
    for n in $(seq 90 120); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
    done
    [ -n "$display" ] || { echo "$shot: no free X display" >&2; exit 1; }
    Xvfb "$display" -screen 0 "$1x24" -br -nolisten tcp >/dev/null 2>&1 &
    shot_xvfb_pid=$!
    for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
    export DISPLAY=$display
}

shot_window() {
    local wid=""
    for _ in $(seq 300); do # a loaded machine can take many seconds to load Qt
        wid=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1) && [ -n "$wid" ] && break
        sleep 0.1
    done
    [ -n "$wid" ] || { echo "$shot: no window named $1 appeared" >&2; return 1; }
    # Qt may re-create the native window once while it sets up (the web
    # engine does): take the one still there after a moment.
    sleep 1
    xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -n1
}

shot_save() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1")"
    mkdir -p "$(dirname "$2")"
    import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
    echo "saved $2"
}

shot_save_screen() {
    mkdir -p "$(dirname "$1")"
    import -display "$DISPLAY" -window root "$1"
    echo "saved $1"
}

shot_cleanup() {
    [ -n "$shot_xvfb_pid" ] && kill "$shot_xvfb_pid" 2>/dev/null || true
}
