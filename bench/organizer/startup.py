#!/usr/bin/env python3
"""Runs PROGRAM [ARGS...] URL, where URL is a page served on 127.0.0.1 by this
script, and ends the program (SIGKILL, so no exit work is timed) as soon as the
page reports that it has loaded: its onload handler fetches /loaded. hyperfine
times this script; its own cost (Python, the server) is the same for every
program it runs."""
import http.server
import os
import signal
import subprocess
import sys
import threading

PAGE = b"""<!DOCTYPE html><html><head><meta charset="utf-8"><title>Start</title></head>
<body><h1>Start page</h1><p>A local page of a few lines.</p>
<script>window.onload = function () { fetch('/loaded'); };</script></body></html>"""

loaded = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = PAGE if self.path == "/page.html" else b""
        self.send_response(200 if body or self.path == "/loaded" else 404)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        if self.path == "/loaded":
            loaded.set()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
url = "http://127.0.0.1:%d/page.html" % server.server_address[1]
child = subprocess.Popen(sys.argv[1:] + [url], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
ok = loaded.wait(60)
child.send_signal(signal.SIGKILL)
child.wait()
server.shutdown()
sys.exit(0 if ok else 1)
