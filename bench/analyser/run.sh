#!/usr/bin/env bash
# Runs the analyser benchmark and its Python peer on the same generated page.
#   bench/analyser/run.sh BUILD_DIR
# In-process: gumbo alone, the analysis into a counting sink and into the
# styled report, the analysis over loopback. Then the headless program on
# the page served from 127.0.0.1 (hyperfine), then BeautifulSoup with lxml.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT
page="$dir/page.html"
"$build/bin/analyser_analysis_bench" --write-page="$page"
echo "page: $(stat -c %s "$page") bytes"
"$build/bin/analyser_analysis_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

port=$((20000 + RANDOM % 20000))
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$dir" >/dev/null 2>&1 &
server=$!
sleep 1
# Both as processes from start to exit: gumbo alone on the page file, and the
# whole analysis with its report on stdout.
hyperfine -N --warmup 1 --runs 10 --output=null \
    "$build/bin/analyser_analysis_bench --gumbo-parse=$page" \
    "$build/bin/tagsifter --analyse http://127.0.0.1:$port/page.html --filters all"

/usr/bin/time -f "python: %e s wall, %U s user, %S s sys, %M KB max RSS" \
    /usr/bin/python3 "$here/bs4_extract.py" "$page" 2
