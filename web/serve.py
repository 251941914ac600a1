#!/usr/bin/env python3
"""Serves the browser build on this machine only: python3 web/serve.py FOLDER PORT [EXTRA].

PORT 0 takes a free port; the address is printed. EXTRA, a folder of test files, is served
under /test-files/ (the browser tests' scripts).

Static files with the types a page needs (.wasm, the manifest), gzip for those that shrink
(as a web server would send them, so sizes measured here are the ones a player downloads),
and revalidation on every use (no-cache with Last-Modified), so a rebuilt page is never
served stale from the HTTP cache while the service worker keeps the offline copy.
"""
import gzip
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}
SHRINKS = {".html", ".js", ".css", ".json", ".webmanifest", ".wasm", ".data", ".txt"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    packed = {}  # path -> (mtime, gzip bytes)
    extra = None  # folder served under /test-files/

    def translate_path(self, path):
        prefix = "/test-files/"
        if self.extra and path.startswith(prefix):
            name = os.path.basename(path[len(prefix):].split("?", 1)[0].split("#", 1)[0])
            return os.path.join(self.extra, name)
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        ext = os.path.splitext(path)[1]
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (wants_gzip and ext in SHRINKS and os.path.isfile(path)):
            return super().send_head()
        stat = os.stat(path)
        since = self.headers.get("If-Modified-Since")
        last = self.date_time_string(int(stat.st_mtime))
        if since == last:
            self.send_response(304)
            self.end_headers()
            return None
        cached = self.packed.get(path)
        if cached is None or cached[0] != stat.st_mtime:
            with open(path, "rb") as f:
                cached = (stat.st_mtime, gzip.compress(f.read(), 6))
            self.packed[path] = cached
        body = cached[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", last)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return _Body(body)

    def log_message(self, fmt, *args):
        if os.environ.get("RESORTERA_SERVE_LOG"):
            super().log_message(fmt, *args)


class _Body:
    """A response body already in memory, read as a file by the handler."""

    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    if len(sys.argv) not in (3, 4) or not sys.argv[2].isdigit():
        sys.exit("usage: serve.py FOLDER PORT [EXTRA]")
    folder, port = sys.argv[1], int(sys.argv[2])
    if len(sys.argv) == 4:
        Handler.extra = os.path.abspath(sys.argv[3])
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve.py: no page in {folder} (build it: scripts/web.sh)")

    def handler(*args, **kwargs):
        return Handler(*args, directory=folder, **kwargs)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"serving {folder} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
