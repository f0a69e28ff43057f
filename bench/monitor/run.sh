#!/usr/bin/env bash
# flowmere benchmarks: the network report with 10,000 open loopback TCP
# connections against `ss -tanp` (hyperfine), one traffic sample (Google
# Benchmark) and 24 hours of samples through the window.
#   bash bench/monitor/run.sh [BUILD_DIR]   (as root: ss -p and the report
#   see every process's sockets then)
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/../.."
cmake --build "$build" --target flowmere flowmere_connection_holder flowmere_sample_bench flowmere_longrun_bench >/dev/null
bin=$build/bin

# Two holders of 5,000 connections each (the open-file limit may be 20,000);
# each keeps its connections until its stdin closes.
coproc HOLDER1 { "$bin/flowmere_connection_holder" 5000; }
read -r ready1 <&"${HOLDER1[0]}"
coproc HOLDER2 { "$bin/flowmere_connection_holder" 5000; }
read -r ready2 <&"${HOLDER2[0]}"
echo "holders: $ready1, $ready2"
echo "TCP sockets now: $(ss -tan | wc -l)"
rtf=$(mktemp --suffix=.rtf)
hyperfine -N --warmup 3 --runs 30 --export-markdown /tmp/flowmere-report.md \
    "$bin/flowmere --network-report --rtf $rtf" \
    "sh -c '$bin/flowmere --network-report >/dev/null'" \
    "sh -c 'ss -tanp >/dev/null'"
cat /tmp/flowmere-report.md
rm -f "$rtf"
kill "$HOLDER1_PID" "$HOLDER2_PID" 2>/dev/null || true
wait || true

"$bin/flowmere_sample_bench" --benchmark_min_time=2
QT_QPA_PLATFORM=offscreen "$bin/flowmere_longrun_bench" 288000 1000
