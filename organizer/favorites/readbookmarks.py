#!/usr/bin/env python3
"""Reads a Netscape bookmark file the way a browser's import does (an HTML
parser, entities decoded) and prints one line per bookmark: folder path,
address and title, each as hex of its UTF-8 bytes, separated by blanks."""
import sys

from bs4 import BeautifulSoup


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        soup = BeautifulSoup(f.read(), "html.parser")
    print("TITLE " + soup.title.get_text().encode().hex())
    for a in soup.find_all("a"):
        folders = []
        for h3 in a.find_all_previous("h3"):
            # A folder contains this link when its <DL> is an ancestor of it.
            dl = h3.find_next("dl")
            if dl is not None and a in dl.descendants:
                folders.append(h3.get_text())
        path = "/".join(reversed(folders))
        print(" ".join(x.encode().hex() for x in (path, a.get("href", ""), a.get_text())) + " ")


main()
