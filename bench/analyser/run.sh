#!/usr/bin/env bash
# Runs the analyser benchmark and its Python peer on the same generated page.
#   bench/analyser/run.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
page=$(mktemp --suffix=.html)
trap 'rm -f "$page"' EXIT
"$build/bin/analyser_bench" --write-page="$page"
echo "page: $(stat -c %s "$page") bytes"
"$build/bin/analyser_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
/usr/bin/python3 "$here/bs4_extract.py" "$page" 3
