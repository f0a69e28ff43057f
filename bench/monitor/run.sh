#!/usr/bin/env bash
# flowmere benchmarks: the network report with 10,000 open loopback TCP
# connections against `ss -tanp` (hyperfine), one traffic sample (Google
# Benchmark) and 24 hours of samples through the window.
#   bash bench/monitor/run.sh [BUILD_DIR]   (as root: ss -p and the report
#   see every process's sockets then)
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/../.."
cmake --build "$build" --target flowmere umb_connectionholder monitor_sample_bench monitor_longrun_bench >/dev/null
bin=$build/bin

# Two holders of 5,000 connections each (the open-file limit may be 20,000);
# each keeps its connections until it is killed.
work=$(mktemp -d)
mkfifo "$work/hold"
exec 8<>"$work/hold"
"$bin/umb_connectionholder" 5000 >"$work/h1" <"$work/hold" &
h1=$!
"$bin/umb_connectionholder" 5000 >"$work/h2" <"$work/hold" &
h2=$!
until grep -q ready "$work/h1" 2>/dev/null && grep -q ready "$work/h2" 2>/dev/null; do sleep 0.2; done
echo "TCP sockets now: $(ss -tan | wc -l)"
rtf=$(mktemp --suffix=.rtf)
hyperfine -N --warmup 3 --runs 30 --export-markdown /tmp/flowmere-report.md \
    "$bin/flowmere --network-report --rtf $rtf" \
    "sh -c '$bin/flowmere --network-report >/dev/null'" \
    "sh -c 'ss -tanp >/dev/null'"
cat /tmp/flowmere-report.md
rm -f "$rtf"
kill "$h1" "$h2" 2>/dev/null || true
wait "$h1" "$h2" 2>/dev/null || true
exec 8>&-
rm -rf "$work"

"$bin/monitor_sample_bench" --benchmark_min_time=2
QT_QPA_PLATFORM=offscreen "$bin/monitor_longrun_bench" 288000 1000
