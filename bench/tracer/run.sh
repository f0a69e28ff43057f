#!/usr/bin/env bash
# routelark --trace against traceroute on the same five-hop route through
# network namespaces, and the precision of the reported times on a scripted
# TUN route and on loopback. Needs root; makes and removes its own
# namespaces, sends nothing outside them.
#   bench/tracer/run.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
routelark=$build/bin/routelark
responder=$build/bin/umb_tunresponder
[ -x "$routelark" ] && [ -x "$responder" ] || { echo "build routelark and umb_tunresponder first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "needs root (network namespaces)" >&2; exit 1; }
command -v hyperfine >/dev/null && command -v traceroute >/dev/null || { echo "needs hyperfine and traceroute" >&2; exit 1; }

tag=umbbench$$
nodes=6 # source, four routers, destination: the destination is hop 5
ns() { echo "$tag-$1"; }
responderPid=
cleanup() {
    [ -n "$responderPid" ] && kill "$responderPid" 2>/dev/null || true
    for i in $(seq 0 $((nodes - 1))) tun; do
        ip netns del "$(ns "$i")" 2>/dev/null || true
        rm -rf "/etc/netns/$(ns "$i")"
    done
}
trap cleanup EXIT

prepare() { # NAME: namespace with loopback up, no ICMP rate limit, resolver on its own loopback
    ip netns add "$1"
    mkdir -p "/etc/netns/$1"
    printf 'nameserver 127.0.0.1\noptions timeout:1 attempts:1\n' >"/etc/netns/$1/resolv.conf"
    printf '127.0.0.1\tlocalhost\n' >"/etc/netns/$1/hosts"
    ip -n "$1" link set lo up
    ip netns exec "$1" sh -c 'echo 0 > /proc/sys/net/ipv4/icmp_ratelimit'
}

last=$((nodes - 1))
for i in $(seq 0 $last); do prepare "$(ns "$i")"; done
for i in $(seq 0 $((last - 1))); do
    ip link add right netns "$(ns "$i")" type veth peer name left netns "$(ns $((i + 1)))"
done
for i in $(seq 0 $last); do
    n=$(ns "$i")
    if [ "$i" -gt 0 ]; then ip -n "$n" addr add "10.200.$((i - 1)).2/24" dev left; ip -n "$n" link set left up; fi
    if [ "$i" -lt "$last" ]; then ip -n "$n" addr add "10.200.$i.1/24" dev right; ip -n "$n" link set right up; fi
    if [ "$i" -eq 0 ]; then
        ip -n "$n" route add default via 10.200.0.2
    elif [ "$i" -eq "$last" ]; then
        ip -n "$n" route add default via "10.200.$((i - 1)).1"
    else
        ip netns exec "$n" sh -c "echo 1 > /proc/sys/net/ipv4/ip_forward"
        ip -n "$n" route add 10.200.0.0/16 via "10.200.$((i - 1)).1"
        for l in $(seq $((i + 1)) $((last - 1))); do ip -n "$n" route add "10.200.$l.0/24" via "10.200.$i.2"; done
    fi
done
src=$(ns 0)
dest=10.200.$((last - 1)).2

echo "== the route"
ip netns exec "$src" "$routelark" --trace "$dest"
ip netns exec "$src" traceroute -I -q 3 -N 1 "$dest"

echo "== whole-process wall time (hyperfine)"
hyperfine -N --warmup 5 --runs 100 --export-markdown /tmp/$tag-hyperfine.md --export-json /tmp/$tag-hyperfine.json \
    -n "routelark --trace" "ip netns exec $src $routelark --trace $dest" \
    -n "traceroute -I -q 3 -N 1" "ip netns exec $src traceroute -I -q 3 -N 1 $dest" \
    -n "routelark refusing an option (process start)" -i "ip netns exec $src $routelark --hops 5" \
    -n "ip netns exec true (harness)" "ip netns exec $src true"
cat /tmp/$tag-hyperfine.md
# Medians resist the outliers of a busy machine better than means.
python3 -c 'import json, sys
r = json.load(open(sys.argv[1]))["results"]
for x in r: print("median %6.1f ms  %s" % (x["median"] * 1000, x["command"]))
print("ratio routelark/traceroute: mean %.2f, median %.2f" % (r[0]["mean"] / r[1]["mean"], r[0]["median"] / r[1]["median"]))' /tmp/$tag-hyperfine.json
rm -f /tmp/$tag-hyperfine.md /tmp/$tag-hyperfine.json

# Reported times: column values of the hop lines, "*" left out.
times_of_hop() { # HOP < log
    awk -v hop="$1" -F'\t' '$1 ~ "^ *" hop ": $" { for (i = 2; i <= 4; i++) if ($i ~ /ms$/) { sub(/ ms$/, "", $i); print $i + 0 } }'
}
stats() { # label expected < numbers
    sort -n | awk -v label="$1" -v want="$2" '{ v[NR] = $1; d = $1 - want; if (d < 0) d = -d; if (d > worst) worst = d; if (d <= 1) ok++ }
        END { printf "%s: n=%d median=%d min=%d max=%d within 1 ms of %d: %d/%d\n", label, NR, v[int((NR + 1) / 2)], v[1], v[NR], want, ok, NR }'
}

echo "== precision on a scripted TUN route (hop 2 answers after 50 ms, hop 3 after 120 ms)"
tun=$(ns tun)
prepare "$tun"
coproc RESPONDER { exec ip netns exec "$tun" "$responder" route0 10.99.0.100 10.99.1.1 10.99.1.2+50 10.99.1.3+120; }
responderPid=$RESPONDER_PID
read -r ready <&"${RESPONDER[0]}"
[ "$ready" = ready ]
ip -n "$tun" addr add 10.99.255.254/32 dev route0
ip -n "$tun" link set route0 up
ip -n "$tun" route add 10.99.0.0/16 dev route0
: >/tmp/$tag-tun.log
for i in $(seq 20); do ip netns exec "$tun" "$routelark" --trace 10.99.0.100 >>/tmp/$tag-tun.log; done
times_of_hop 2 </tmp/$tag-tun.log | stats "50 ms hop" 50
times_of_hop 3 </tmp/$tag-tun.log | stats "120 ms hop" 120
rm -f /tmp/$tag-tun.log

echo "== loopback"
: >/tmp/$tag-lo.log
for i in $(seq 100); do ip netns exec "$src" "$routelark" --trace 127.0.0.1 --hops 5 >>/tmp/$tag-lo.log; done
times_of_hop 1 </tmp/$tag-lo.log | stats "loopback" 0
rm -f /tmp/$tag-lo.log
