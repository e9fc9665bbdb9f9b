#!/usr/bin/env python3
"""Serves the browser build as a real host should (web/README.md):

    serve.py BUILD_DIR [--host ADDRESS] [--port N]

Each file goes out as its brotli or gzip copy when the browser accepts that encoding and pack.py wrote one
(Content-Encoding, Vary: Accept-Encoding), with its own type (application/wasm for the code, so that the
browser compiles it while it streams in; application/manifest+json for the manifest), and with
"Cache-Control: no-cache", so that the browser asks again and a new version's files are never mixed with an
old one's (the service worker keeps the offline copy).
"""
import argparse
import functools
import http.server
import os

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".data": "application/octet-stream", ".html": "text/html; charset=utf-8",
         ".txt": "text/plain; charset=utf-8", ".png": "image/png"}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = [part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")]
        chosen, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                chosen, encoding = path + suffix, name
                break
        f = open(chosen, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return f

    def log_message(self, *args):
        pass


def server(directory, host="127.0.0.1", port=0):
    """A threading server of `directory`; port 0 takes a free one (server.server_address[1])."""
    return http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=directory))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Serves the browser build with its compressed copies.")
    parser.add_argument("directory")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    options = parser.parse_args()
    print(f"serving {options.directory} on http://{options.host}:{options.port}/ (Ctrl-C stops)", flush=True)
    try:
        server(options.directory, options.host, options.port).serve_forever()
    except KeyboardInterrupt:
        pass
