#!/usr/bin/env bash
# Installs what is missing, builds, and runs one program of the suite:
#   scripts/run.sh routelark --trace 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:?usage: scripts/run.sh PROGRAM [ARGS...]}
shift
scripts/install-deps.sh
scripts/build.sh
exec "build/bin/$program" "$@"
