#!/usr/bin/env bash
# Takes the routelark pictures in docs/ under Xvfb: starts routelark inside a
# network namespace of its own and traces a route across three routers in
# further namespaces (joined by veth pairs, named through /etc/netns/*/hosts)
# and a scripted longer one:
#   routelark.png             the traces, hop lines in the log's columns
#   routelark-popup-menu.png  the log's popup menu, skinned like every dialog
# Needs root (ip netns) and a build (made when missing):
#   BUILD_DIR=build scripts/screenshot-routelark.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
shot=screenshot-routelark
# shellcheck source=screenshot-common.sh
. scripts/screenshot-common.sh

out=${1:-docs}
program="$PWD/$build/bin/routelark"
[ "$(id -u)" -eq 0 ] || { echo "screenshot-routelark: needs root for ip netns" >&2; exit 1; }
responder="$PWD/$build/bin/umb_tunresponder"
shot_build routelark routelark-window umb_tunresponder

tag="rl$$"
routers=3
nodes=$((routers + 2)) # source, routers, destination
home=$(mktemp -d)
app_pid=""
responder_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$responder_pid" ] && kill "$responder_pid" 2>/dev/null || true
    shot_cleanup
    for ((i = 0; i < nodes; i++)); do ip netns del "$tag-$i" 2>/dev/null || true; done
    rm -rf "/etc/netns/$tag-0" "$home"
}
trap cleanup EXIT

ns() { ip netns exec "$tag-$1" "${@:2}"; }

# Node i and node i+1 share link i: 10.200.i.1 and 10.200.i.2, so hop h
# answers from 10.200.(h-1).2.
for ((i = 0; i < nodes; i++)); do
    ip netns add "$tag-$i"
    ns "$i" ip link set lo up
    ns "$i" sysctl -qw net.ipv4.icmp_ratelimit=0
done
for ((i = 0; i < nodes - 1; i++)); do
    ip link add "$tag-$i-a" netns "$tag-$i" type veth peer name "$tag-$i-b" netns "$tag-$((i + 1))"
    ns "$i" ip addr add "10.200.$i.1/24" dev "$tag-$i-a"
    ns "$((i + 1))" ip addr add "10.200.$i.2/24" dev "$tag-$i-b"
    ns "$i" ip link set "$tag-$i-a" up
    ns "$((i + 1))" ip link set "$tag-$i-b" up
    # Some latency per link, so the graphs have something to show (skipped
    # where the kernel has no netem).
    ns "$i" tc qdisc add dev "$tag-$i-a" root netem delay $((4 + 3 * i))ms 2ms 2>/dev/null || true
done
ns 0 ip route add default via 10.200.0.2
for ((k = 1; k < nodes - 1; k++)); do
    ns "$k" sysctl -qw net.ipv4.ip_forward=1
    ns "$k" ip route add default via "10.200.$((k - 1)).1"
    for ((j = k + 1; j < nodes - 1; j++)); do
        ns "$k" ip route add "10.200.$j.0/24" via "10.200.$k.2"
    done
done
ns "$((nodes - 1))" ip route add default via "10.200.$((nodes - 2)).1"

# Links between namespaces answer in well under a millisecond. For round-trip
# times worth a graph, a second, longer route is scripted on a TUN device in
# the source namespace: each hop answers after its own delay.
# Started without a subshell, so that $! is the responder itself (ip netns
# exec execs the command) and the cleanup reaches it.
ip netns exec "$tag-0" "$responder" "$tag-tun" 10.99.0.100 10.99.1.1+6 10.99.2.1+11 10.99.3.1+19 10.99.4.1+17 \
    10.99.5.1+28 10.99.6.1+34 =+41 > "$home/responder.out" &
responder_pid=$!
for _ in $(seq 50); do grep -q ready "$home/responder.out" 2>/dev/null && break; sleep 0.1; done
ns 0 ip addr add 10.99.255.254/32 dev "$tag-tun"
ns 0 ip link set "$tag-tun" up
ns 0 ip route add 10.99.0.0/16 dev "$tag-tun"

mkdir -p "/etc/netns/$tag-0"
cat >"/etc/netns/$tag-0/hosts" <<HOSTS
127.0.0.1	localhost
10.200.0.2	gw1.larkspur.test
10.200.1.2	core2.larkspur.test
10.200.2.2	edge3.larkspur.test
10.200.3.2	lark.larkspur.test
10.99.1.1	ae1.fen.larkspur.test
10.99.2.1	ae4.moor.larkspur.test
10.99.4.1	xe2.heath.larkspur.test
10.99.6.1	edge.wold.larkspur.test
10.99.0.100	far.larkspur.test
HOSTS
# Unnamed hops must fail their reverse lookup at once, not wait on a name
# server that the namespaces cannot reach.
printf 'nameserver 127.0.0.1\noptions timeout:1 attempts:1\n' >"/etc/netns/$tag-0/resolv.conf"

shot_start_x 1024x640

ip netns exec "$tag-0" env HOME="$home" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
app_pid=$!
wid=$(shot_window '^Routelark$') || exit 1

# The veth route, then the scripted one; the time graph keeps both.
for host in lark.larkspur.test far.larkspur.test; do
    xdotool mousemove --window "$wid" 400 14 click 1
    xdotool key --window "$wid" ctrl+a BackSpace
    xdotool type --window "$wid" --delay 20 "$host"
    xdotool key --window "$wid" Return
    sleep 4
done
# Hover over Start Trace: its caption lights up.
xdotool mousemove --window "$wid" 70 80
sleep 1.5

shot_save "$wid" "$out/routelark.png"

# The log's popup menu.
xdotool mousemove --window "$wid" 300 120 click 3
sleep 1
shot_save_screen "$out/routelark-popup-menu.png"
xdotool key Escape
