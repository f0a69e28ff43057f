#!/usr/bin/env bash
# Builds the fuzz harnesses (fuzz/NAME_fuzz.cpp) with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, then runs
# each for SECONDS (default 60), one after the other, starting from its seeds
# in fuzz/corpus/NAME and its dictionary fuzz/NAME.dict when there is one.
#
#   scripts/fuzz.sh [SECONDS] [NAME...]     e.g. scripts/fuzz.sh 300 html_analysis
#
# Stops at the first finding (crash, sanitizer report, an input that runs
# longer than 25 s or needs more than 2.5 GB) and leaves that input in
# fuzz/reproducers/NAME/: fix the fault and commit the input, and CI runs it
# with the corpus from then on. Inputs the fuzzer found interesting collect
# in build-fuzz/corpus/NAME and are reused by the next run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
scripts/install-deps.sh

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for f in fuzz/*_fuzz.cpp; do
        names+=("$(basename "$f" _fuzz.cpp)")
    done
fi

build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DUMB_GUI=OFF -DUMB_SANITIZE=ON -DUMB_FUZZ=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${names[@]/%/_fuzz}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for name in "${names[@]}"; do
    work="$build/corpus/$name"
    found="fuzz/reproducers/$name"
    mkdir -p "$work" "$found"
    options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1
             -artifact_prefix="$found/")
    [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
    echo "== $name: $seconds s"
    if ! "$build/bin/${name}_fuzz" "${options[@]}" "$work" "fuzz/corpus/$name"; then
        echo "== $name: finding saved in $found/ (run it again: $build/bin/${name}_fuzz FILE)"
        exit 1
    fi
done
echo "== no findings"
