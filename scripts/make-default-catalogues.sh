#!/usr/bin/env bash
# Draws the pictures of the organizer's default link catalogues again and
# writes organizer/share/MDB/{WebPages,WebMail,UmbApp}.XML. The output is the
# same on every run with the same Qt and fonts.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target umb_defaultcatalogues
build/bin/umb_defaultcatalogues organizer/share/MDB
