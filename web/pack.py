#!/usr/bin/env python3
"""Writes the page around the browser build into BUILD_DIR, after the build:

    pack.py BUILD_DIR

index.html, page.js (with the byte counts of the code and the data for its loading bar), the web app
manifest, the icons (drawn by the game, packaging/icons), the service worker sw.js (with this build's version
and the list of every file the page needs), the display font's licence, and beside each text or code file a
gzip copy and, where the brotli tool is installed, a brotli copy, for servers that send them
(web/serve.py, or a real host configured as web/README.md says).
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".txt")

MANIFEST = {
    "name": "Brickhaul",
    "short_name": "Brickhaul",
    "description": "Tap the bricks off the pile and onto the lorries, one colour to a lorry.",
    "start_url": "./",
    "scope": "./",
    "display": "standalone",
    "orientation": "any",
    "background_color": "#2f5f86",
    "theme_color": "#2f5f86",
    "icons": [
        {"src": "icons/brickhaul-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
        {"src": "icons/brickhaul-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
    ],
}


def project_version():
    for line in open(os.path.join(ROOT, "CMakeLists.txt")):
        if line.startswith("project(brickhaul VERSION"):
            return line.split()[2]
    raise SystemExit("pack.py: no project version in CMakeLists.txt")


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def compress(path, brotli):
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
    if brotli:
        subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br", path], check=True)
    elif os.path.exists(path + ".br"):
        os.remove(path + ".br")


def main(build):
    sizes = {"wasm": os.path.getsize(os.path.join(build, "brickhaul.wasm")),
             "data": os.path.getsize(os.path.join(build, "brickhaul.data"))}
    shutil.copyfile(os.path.join(HERE, "index.html"), os.path.join(build, "index.html"))
    page = open(os.path.join(HERE, "page.js")).read().replace("@SIZES@", json.dumps(sizes))
    write(os.path.join(build, "page.js"), page)
    write(os.path.join(build, "manifest.webmanifest"), json.dumps(MANIFEST, indent=2) + "\n")
    os.makedirs(os.path.join(build, "icons"), exist_ok=True)
    for icon in MANIFEST["icons"]:
        shutil.copyfile(os.path.join(ROOT, "packaging", icon["src"]), os.path.join(build, icon["src"]))

    files = ["index.html", "page.js", "manifest.webmanifest", "brickhaul.js", "brickhaul.wasm", "brickhaul.data",
             "fonts/Comfortaa-OFL.txt"] + [icon["src"] for icon in MANIFEST["icons"]]
    # The version names the cache: the project's version and what the files hold, so that any rebuild that
    # changes a byte is a new version to the players' browsers.
    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(build, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    version = project_version() + "-" + digest.hexdigest()[:10]
    worker = open(os.path.join(HERE, "sw.js")).read()
    worker = worker.replace("@VERSION@", json.dumps(version)).replace("@FILES@", json.dumps(files))
    write(os.path.join(build, "sw.js"), worker)

    brotli = shutil.which("brotli")
    for name in files + ["sw.js"]:
        if name.endswith(COMPRESSED):
            compress(os.path.join(build, name), brotli)
    print(f"pack.py: {build} holds version {version}" + ("" if brotli else " (no brotli tool: gzip copies only)"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    main(sys.argv[1])
