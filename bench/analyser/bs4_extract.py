#!/usr/bin/python3
"""The Python peer of the analyser benchmark: BeautifulSoup with lxml
extracting the same elements and values from the generated page (outer
and inner HTML, attributes, resolved addresses). Prints seconds per run of
parse + extraction, the interpreter's start not counted."""
import sys
import time
from urllib.parse import urljoin, urlsplit

from bs4 import BeautifulSoup, Comment

KINDS = ["a", "base", "basefont", "body", "br", "div", "font", "form", "frame",
         "frameset", "hr", "img", "marquee", "meta", "noframes", "script"]


def extract(html, base):
    soup = BeautifulSoup(html, "lxml")
    out = []
    for el in soup.find_all(KINDS):
        values = dict(el.attrs)
        for attr in ("href", "src", "action"):
            if attr in values:
                full = urljoin(base, values[attr])
                parts = urlsplit(full)
                values[attr] = (full, parts.scheme, parts.hostname, parts.port, parts.path, parts.query)
        out.append((el.name, values, str(el), el.decode_contents(), el.get_text()))
    for c in soup.find_all(string=lambda s: isinstance(s, Comment)):
        out.append(("!", str(c)))
    return out


def main():
    html = open(sys.argv[1], "rb").read().decode("utf-8")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        found = extract(html, "http://bench.example/page.html")
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
        print(f"run: {took:.3f} s, {len(found)} elements", flush=True)
    print(f"best: {best:.3f} s")


if __name__ == "__main__":
    main()
