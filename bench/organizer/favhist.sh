#!/usr/bin/env bash
# The organizer's history and favorites figures of bench/README.md:
# Google Benchmark for the store, grid, list and export (GUI-free and the two
# tabs on the offscreen platform), then hyperfine for the headless commands
# over a home folder of their own with 100,000 history entries and 10,000
# favorites.
#   bash bench/organizer/favhist.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
bin=$build/bin

"$bin/organizer_favhist_bench"
"$bin/organizer_favhistwindow_bench"

home=$(mktemp -d /tmp/umb-organizer-bench-XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/data/umbrane/History" "$home/data/umbrane/Favorites"
# The store's own schema, filled in one transaction.
/usr/bin/python3 - "$home/data/umbrane/History/history.sqlite" <<'PY'
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1])
db.executescript("""PRAGMA journal_mode=WAL;
CREATE TABLE history(url TEXT PRIMARY KEY NOT NULL, title TEXT NOT NULL DEFAULT '',
 last_visited INTEGER NOT NULL, last_updated INTEGER NOT NULL, expires INTEGER NOT NULL,
 visits INTEGER NOT NULL DEFAULT 1);
CREATE INDEX history_by_visit ON history(last_visited);""")
now = int(time.time())
rows = [(f"https://site{i % 500}.example/page/{i}", f"Page number {i} of a site",
         now - 60 * (100000 - i), now - 60 * (100000 - i), now - 60 * (100000 - i) + 90 * 86400)
        for i in range(100000)]
db.executemany("INSERT INTO history(url, title, last_visited, last_updated, expires) VALUES(?,?,?,?,?)", rows)
db.commit()
PY
for i in $(seq 0 9999); do
    printf '[InternetShortcut]\r\nURL=https://fav%d.example/?a=1&b=2\r\nWorkingDirectory=/home/u/\r\nIconIndex=0\r\nShowCommand=7\r\nIconFile=/usr/bin/tagsifter\r\n' \
        "$i" > "$home/data/umbrane/Favorites/Favorite $i.url"
done

export HOME=$home XDG_DATA_HOME=$home/data XDG_DOCUMENTS_DIR=$home/Documents
hyperfine -N --warmup 2 --runs 20 \
    "$bin/pagewarden --history" \
    "$bin/pagewarden --history --today" \
    "$bin/pagewarden --export-favorites $home/out/bookmarks.htm"
