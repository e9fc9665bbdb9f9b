#!/usr/bin/env python3
"""The browser build in a real browser: headless chromium loads the served page and plays it through real
input events sent over the DevTools protocol.

    browser_test.py BUILD_DIR             the checks; exit 0 when all pass
    browser_test.py BUILD_DIR --figures   also the figures for the README (first frame, level 8's frame time)

Checks: level 1 comes up and is drawn in the level's brick colours; "tap to start" takes a click and starts the
sound; a real touch on a free brick sends it off the pile onto a lorry, and a real mouse click another; coins
earned stay over a reload (the save is written when the page goes); a damaged save record is set aside and the
game starts clean. The app: the files come compressed with their types, the loading bar follows the bytes,
every text of the start screen reads at 4.5:1, the page neither zooms nor scrolls; the manifest and its icons
are valid and the page installable; the service worker controls the page after the first load, a reload with
the network off still plays, and a new version's cache replaces the old one whole; a save code typed into the
page's box brings the progress back after the storage was wiped, a bad one says why; a write the storage
refuses shows at once, keeps the last good record, survives a reload and goes through once there is room; a
second tab says the game is open in another tab, plays without saving, and takes over when the first closes.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import cdp  # noqa: E402
import serve as web_server  # noqa: E402

# A phone's screen: CSS pixels and their device pixel ratio.
WIDTH, HEIGHT, RATIO = 360, 640, 2
SAVE_PREFIX = "brickhaul-file:"
SAVE_KEY = SAVE_PREFIX + "/home/web_user/.local/share/brickhaul/savegame.json"


class Failure(Exception):
    pass


def check(condition, text):
    if not condition:
        raise Failure(text)
    print(f"ok - {text}", flush=True)


def serve(directory):
    """The build on 127.0.0.1 at a free port, as web/serve.py serves it, in a thread of this process."""
    server = web_server.server(directory)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def copy_build(build, into):
    """The files the page needs, copied: the version check changes them."""
    for name in os.listdir(build):
        path = os.path.join(build, name)
        if name in ("icons", "fonts"):
            shutil.copytree(path, os.path.join(into, name))
        elif os.path.isfile(path) and not name.startswith(("CMake", "build.", ".ninja", "cmake_")):
            shutil.copyfile(path, os.path.join(into, name))


def start_browser(profile):
    browser = os.environ.get("BRICKHAUL_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not browser:
        raise Failure("no chromium to test with: scripts/deps --web installs it")
    args = [browser, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            f"--window-size={WIDTH},{HEIGHT}", "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
            f"--user-data-dir={profile}", "--no-first-run", "--no-default-browser-check", "--mute-audio",
            "about:blank"]
    if os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # chromium will not run as root inside its sandbox
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.time() + 30
    while time.time() < deadline:
        if os.path.exists(port_file):
            lines = open(port_file).read().split()
            if lines:
                return process, int(lines[0])
        if process.poll() is not None:
            raise Failure(f"chromium exited with code {process.returncode} before it was up")
        time.sleep(0.1)
    raise Failure("chromium did not open its DevTools port within 30 s")


def page_session(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as r:
        targets = json.load(r)
    pages = [t for t in targets if t.get("type") == "page"]
    if not pages:
        raise Failure("chromium shows no page")
    return cdp.Session(pages[0]["webSocketDebuggerUrl"])


def wait_for(what, probe, timeout, interval=0.1):
    deadline = time.time() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.time() > deadline:
            raise Failure(f"{what} (waited {timeout} s)")
        time.sleep(interval)


def png_pixels(data):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG, as the browser's screenshots are."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour not in (2, 6):
        raise Failure(f"unexpected screenshot format (depth {depth}, colour type {colour})")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def find_key(value, key):
    """The first value stored under `key` anywhere in a JSON value, or None."""
    if isinstance(value, dict):
        if key in value:
            return value[key]
        value = list(value.values())
    if isinstance(value, list):
        for item in value:
            found = find_key(item, key)
            if found is not None:
                return found
    return None


def chroma(rgb):
    total = sum(rgb)
    return None if total < 30 else tuple(v / total for v in rgb)


def colour_share(rows, colour, tolerance=0.06):
    """The share of the picture's pixels whose hue is that of `colour` (lit or shaded alike)."""
    want = chroma([round(255 * c) for c in colour[:3]])
    hits = count = 0
    for row in rows[::2]:
        for px in row[::2]:
            count += 1
            got = chroma(px)
            if got and all(abs(g - w) < tolerance for g, w in zip(got, want)):
                hits += 1
    return hits / max(count, 1)


class Game:
    def __init__(self, session, base, port=None):
        self.s = session
        self.base = base
        self.port = port
        self.heard = []  # every sound started, as the states since the page opened listed them

    def open(self, query=""):
        self.s.call("Page.navigate", url=self.base + query)
        return self.wait_ready()

    def reload(self):
        self.s.call("Page.reload", ignoreCache=False)
        return self.wait_ready()

    def wait_ready(self):
        def probe():
            try:
                return self.s.evaluate("window.brickhaul && (window.brickhaul.error || window.brickhaul.ready)")
            except cdp.CdpError:
                return None  # between two documents
        got = wait_for("the level came up", probe, 90)
        if got is not True:
            raise Failure(f"the page reports an error: {got}")
        return self.s.evaluate("window.brickhaul.firstFrameMs")

    def click_dom(self, selector):
        """A real mouse click at the middle of a page element."""
        box = self.s.evaluate(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                              ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        self.click(*box)

    def uncover(self):
        """Takes "tap to start" away with a click, where a reload put it back."""
        if not self.s.evaluate("document.getElementById('start').hidden"):
            self.click_dom("#start span")
            wait_for("the start cover went away", lambda: self.s.evaluate(
                "document.getElementById('start').hidden"), 5)

    def command(self, line):
        out = self.s.evaluate(f"window.brickhaul.command({json.dumps(line)})")
        return [json.loads(text) for text in out.splitlines() if text]

    def state(self):
        state = self.command("state")[0]
        self.heard += state["sounds"]
        return state

    def brick(self, brick_id):
        return next((b for b in self.state()["bricks"] if b["id"] == brick_id), None)

    def free_bricks(self):
        return [b for b in self.state()["bricks"] if b["state"] == "pile" and b["removable"]]

    def aim(self, line):
        point = self.s.evaluate(f"window.brickhaul.aim({json.dumps(line)})")
        if "error" in point:
            raise Failure(f"cannot aim '{line}': {point['error']}")
        return point["clientX"], point["clientY"]

    def touch(self, x, y):
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.s.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(0.05)
        self.s.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, x, y):
        self.s.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.s.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1,
                    buttons=1)
        time.sleep(0.05)
        self.s.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)

    def screenshot_rows(self):
        import base64
        shot = self.s.call("Page.captureScreenshot", format="png")
        return png_pixels(base64.b64decode(shot["data"]))[2]

    def save_keys(self):
        return self.s.evaluate(f"Object.keys(localStorage).filter(k => k.startsWith('{SAVE_PREFIX}')).sort()")


def sent_to_lorry(game, brick_id, how):
    """Waits, in the page's own time, for the brick (on the pile when tapped) to leave the pile and land on a
    lorry."""
    seen = ["pile"]

    def probe():
        brick = game.brick(brick_id)
        state = brick["state"] if brick else "gone"
        if not seen or seen[-1] != state:
            seen.append(state)
        return state == "lorry"
    try:
        wait_for("", probe, 20, 0.05)
    except Failure:
        pass
    check(seen[-1] == "lorry",
          f"{how} on free brick {brick_id} sends it from the pile onto a lorry (states seen: {' > '.join(seen)})")

def earn_coins(game):
    """The commands play on until a lorry pays; the state then."""
    start = game.state()["coins"]
    for _ in range(200):
        state = game.state()
        if state["coins"] > start:
            break
        free = [b for b in state["bricks"] if b["state"] == "pile" and b["removable"]]
        game.command(f"tap-brick {free[0]['id']}" if free else "wait 0.5")
        game.command("wait 0.2")
    return state


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    hi, lo = sorted((luminance(a), luminance(b)), reverse=True)
    return (hi + 0.05) / (lo + 0.05)


# Each text of the start screen with its colour and the solid colour behind it (the nearest element that has
# one), as the browser computes them.
START_TEXTS = """(() => {
  const rgb = (text) => text.match(/[\\d.]+/g).map(Number);
  const behind = (el) => { for (; el; el = el.parentElement) { const c = rgb(getComputedStyle(el).backgroundColor);
                                                                if (c.length < 4 || c[3] === 1) return c.slice(0, 3); }
                           return [255, 255, 255]; };
  return ['#loading h1', '#status', '#start span', '#problem'].map((sel) => {
    const el = document.querySelector(sel);
    return [sel, rgb(getComputedStyle(el).color).slice(0, 3), behind(el)];
  });
})()"""

TEST_FULL_STORAGE = """if (!Storage.prototype.realSetItem) {
  Storage.prototype.realSetItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    if (this === window.localStorage && window.sessionStorage.getItem('test-full') === '1' &&
        String(key).startsWith('brickhaul-file:')) {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    }
    return this.realSetItem(key, value);
  };
}"""


def first_frame_on_a_slow_link(game, session):
    """The first frame of level 1 from a cold cache (no offline copy either) over an emulated link of
    4 Mbit/s down with 150 ms latency, as DevTools' network emulation makes it."""
    with urllib.request.urlopen(f"http://127.0.0.1:{game.port}/json/version", timeout=10) as r:
        browser = cdp.Session(json.load(r)["webSocketDebuggerUrl"])
    context = browser.call("Target.createBrowserContext")["browserContextId"]
    target = browser.call("Target.createTarget", url="about:blank", browserContextId=context)["targetId"]
    slow = attach(game.port, target)
    try:
        slow.call("Page.enable")
        slow.call("Network.enable")
        slow.call("Network.setCacheDisabled", cacheDisabled=True)
        slow.call("Network.emulateNetworkConditions", offline=False, latency=150,
                  downloadThroughput=4_000_000 / 8, uploadThroughput=1_000_000 / 8)
        slow.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=RATIO,
                  mobile=True)
        other = Game(slow, game.base, game.port)
        first = other.open()
        print(f"figure first_frame_4mbit_150ms_ms {first:.0f}")
    finally:
        slow.close()
        browser.call("Target.closeTarget", targetId=target)
        browser.call("Target.disposeBrowserContext", browserContextId=context)
        browser.close()


def attach(port, target_id):
    """A DevTools session on one page target."""
    deadline = time.time() + 10
    while time.time() < deadline:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as r:
            for t in json.load(r):
                if t.get("id") == target_id and t.get("webSocketDebuggerUrl"):
                    return cdp.Session(t["webSocketDebuggerUrl"])
        time.sleep(0.1)
    raise Failure(f"no DevTools page for target {target_id}")


def record_of(session):
    return session.evaluate(f"localStorage.getItem({json.dumps(SAVE_KEY)})")


def settings_in(record):
    return find_key(json.loads(record), "sound") if record else None


def app_checks(game, session, port, served):
    s = session
    base = game.base

    # Compressed serving: each file as its brotli or gzip copy, with its own type.
    for encoding in ("br", "gzip"):
        request = urllib.request.Request(base + "brickhaul.wasm", headers={"Accept-Encoding": encoding})
        with urllib.request.urlopen(request, timeout=10) as r:
            got = (r.headers.get("Content-Encoding"), r.headers.get("Content-Type"), len(r.read()))
        check(got[:2] == (encoding, "application/wasm") and got[2] < os.path.getsize(
              os.path.join(served, "brickhaul.wasm")) * 0.5,
              f"the code is served as its {encoding} copy with its type ({got[2]} bytes, {got[1]})")
    sizes = game.first_sizes
    check(all(0 < enc < dec for _, enc, dec in sizes),
          "on its first load the page received every big file compressed: " + ", ".join(f"{n} {e}/{d}" for n, e, d in sizes))

    bar = game.first_bar
    loaded = s.evaluate("window.brickhaul.loaded")
    on_disk = {"wasm": os.path.getsize(os.path.join(served, "brickhaul.wasm")),
               "data": os.path.getsize(os.path.join(served, "brickhaul.data"))}
    check(loaded == on_disk and any(0 < w < 100 for w in bar) and bar[-1] == 100 and bar == sorted(bar),
          f"the loading bar grew with the bytes of the code and the data ({len(set(bar))} steps to 100%)")
    for name, colour, behind in s.evaluate(START_TEXTS):
        ratio = contrast(colour, behind)
        check(ratio >= 4.5, f"start screen: '{name}' reads at {ratio:.1f}:1 (at least 4.5:1)")

    manners = s.evaluate("[getComputedStyle(canvas).touchAction, getComputedStyle(document.documentElement)"
                         ".overscrollBehaviorY, getComputedStyle(document.body).overflow, "
                         "document.querySelector('meta[name=viewport]').content]")
    check(manners[0] == "none" and manners[1] == "none" and manners[2] == "hidden" and "user-scalable=no" in
          manners[3], f"no zoom, bounce or scroll: touch-action {manners[0]}, overscroll {manners[1]}")
    s.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    for _ in range(2):
        game.touch(WIDTH / 2, HEIGHT * 0.15)
        time.sleep(0.08)
    s.call("Emulation.setTouchEmulationEnabled", enabled=False)
    scale = s.evaluate("[visualViewport.scale, scrollX, scrollY]")
    check(scale == [1, 0, 0], f"a double tap neither zooms nor scrolls the page ({scale})")
    check(s.evaluate("'persisted' in window.brickhaul"), "the page asked the browser to keep its storage")
    # A phone's notch and home bar: the HUD and the panels keep clear of the safe-area insets.
    try:
        s.call("Emulation.setSafeAreaInsetsOverride", insets={"top": 44, "bottom": 34, "left": 0, "right": 0})
    except cdp.CdpError as e:
        print(f"skip - safe-area insets cannot be emulated by this browser ({e})")
    else:
        wait_for("the game took the insets", lambda: s.evaluate("Module.safeInsets.join()") == "0,34,0,44", 5)
        game.command("frames 2")
        game.command("click PauseButton")
        game.command("wait 1")
        top, bottom = (HEIGHT - 44) * RATIO, 34 * RATIO
        texts = [(t["name"], t["rect"]) for t in game.state()["ui"]]
        outside = [n for n, r in texts if r[3] > top + 0.5 or r[1] < bottom - 0.5]
        check(texts and not outside, f"every text of the HUD and the pause panel keeps clear of the insets "
                                     f"({len(texts)} texts; outside: {outside})")
        game.command("click ResumeButton")
        s.call("Emulation.setSafeAreaInsetsOverride", insets={"top": 0, "bottom": 0, "left": 0, "right": 0})


    # A lost WebGL context comes back to the game as it was: no reload, the same pile, drawn again.
    s.evaluate("window.beforeLoss = true")
    piles = {b["id"]: b["state"] for b in game.state()["bricks"]}
    s.evaluate("window.lose = canvas.getContext('webgl2').getExtension('WEBGL_lose_context'); lose.loseContext()")
    wait_for("the context was lost", lambda: s.evaluate("window.brickhaul.contextLost === true"), 5)
    s.evaluate("lose.restoreContext()")
    wait_for("the context came back", lambda: s.evaluate("window.brickhaul.contextLost === false"), 5)
    game.command("frames 3")
    time.sleep(0.5)
    rows = game.screenshot_rows()
    colours = {tuple(b["color"]) for b in game.state()["bricks"] if b["state"] == "pile"}
    drawn = all(colour_share(rows, c) > 0.002 for c in colours)
    check(s.evaluate("window.beforeLoss === true") and drawn and
          {b["id"]: b["state"] for b in game.state()["bricks"]} == piles,
          "a lost WebGL context comes back to the same game, drawn again, without a reload")

    # Installable: the manifest, its icons, the worker.
    controlled = wait_for("the service worker took the page", lambda: s.evaluate(
        "!!navigator.serviceWorker.controller"), 30)
    check(controlled, "the service worker controls the page after the first load")
    manifest = s.call("Page.getAppManifest")
    data = json.loads(manifest.get("data") or "{}")
    check(not manifest.get("errors") and data.get("name") == "Brickhaul" and data.get("display") == "standalone"
          and data.get("short_name") and data.get("start_url") and data.get("background_color") and
          data.get("theme_color"), f"the manifest is valid ({manifest.get('errors')})")
    icons = s.evaluate("Promise.all(" + json.dumps([i["src"] for i in data["icons"]]) + ".map(src => new Promise("
                       "done => { const im = new Image(); im.onload = () => done([src, im.naturalWidth, "
                       "im.naturalHeight]); im.onerror = () => done([src, 0, 0]); im.src = src; })))")
    check([(w, h) for _, w, h in icons] == [(192, 192), (512, 512)], f"its icons load at their sizes ({icons})")
    check(s.evaluate("!!document.querySelector('link[rel=apple-touch-icon]')"), "the page names an apple-touch-icon")
    try:
        errors = s.call("Page.getInstallabilityErrors").get("installabilityErrors")
    except cdp.CdpError:
        errors = None  # a browser without the check
    if errors is not None:
        check(errors == [], f"the browser finds the page installable ({errors})")
    version = s.evaluate("caches.keys()")
    files = json.loads(open(os.path.join(served, "sw.js")).read().split("var FILES = ", 1)[1].split(";", 1)[0])
    kept = s.evaluate(f"caches.open({json.dumps(version[0])}).then(c => c.keys()).then(r => r.map(q => "
                      "new URL(q.url).pathname.slice(1)).sort())") if len(version) == 1 else []
    check(kept == sorted(files), f"its cache {version} holds every file the page needs ({len(kept)})")

    # Offline: the reload comes from the worker's cache and plays.
    s.call("Network.enable")
    s.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1, uploadThroughput=-1)
    game.reload()
    refused = s.evaluate("fetch('no-such-file-' + Math.random()).then(() => 'online', () => 'offline')")
    free = game.free_bricks()
    game.command(f"tap-brick {free[0]['id']}")
    game.command("wait 1")
    check(refused == "offline" and game.brick(free[0]["id"])["state"] != "pile",
          "with the network off, a reload starts the game from the offline copy and it plays")
    s.call("Network.emulateNetworkConditions", offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)

    # A new version: it installs beside the old one, and the next start switches over whole.
    worker = open(os.path.join(served, "sw.js")).read()
    old_version = worker.split("var VERSION = ", 1)[1].split(";", 1)[0]
    page = open(os.path.join(served, "index.html")).read()
    for name, text in (("index.html", page.replace("<title>", "<!-- the next version -->\n<title>")),
                       ("sw.js", worker.replace(old_version, json.dumps(json.loads(old_version) + "-next")))):
        for suffix in ("", ".gz", ".br"):
            if os.path.exists(os.path.join(served, name + suffix)):
                os.remove(os.path.join(served, name + suffix))
        open(os.path.join(served, name), "w").write(text)
    # A start finds the new version (the browser looks for it on each online start) and installs it beside the
    # running one; the start after it has installed (or this one, when it was quick) switches over.
    game.reload()
    starts = 1
    deadline = time.time() + 40
    while not s.evaluate("document.documentElement.outerHTML.includes('the next version')"):
        if time.time() > deadline:
            raise Failure("the page never switched to the new version")
        if s.evaluate("navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))"):
            game.reload()
            starts += 1
        time.sleep(0.2)
    wait_for("the new version came up", lambda: s.evaluate("window.brickhaul && window.brickhaul.ready"), 30)
    after = s.evaluate("caches.keys()")
    check(after == [version[0] + "-next"],
          f"a new version's cache replaces the old one whole ({version} > {after}, {starts} starts)")
    check(game.state()["level"] >= 1, "the new version plays")

    # The pile-lost warning's search runs in slices between frames here too (no threads): it answers.
    wait_for("the warning's search answered", lambda: game.state()["winnable"] is not None, 20)
    texts = [t["text"] for t in game.state()["ui"]]
    check("Hint (15)" in texts and "Undo (10)" in texts,
          f"the search answers in the browser and the hint and undo are offered ({game.state()['winnable']})")

    # The save code: the storage wiped, the code typed into the page's box brings the progress back.
    earn_coins(game)
    game.command("click PauseButton")
    game.command("click SymbolsToggle")
    game.command("click ResumeButton")
    state = game.state()
    code = game.command("save-code")[0]["saveCode"]
    s.evaluate("window.addEventListener('pagehide', () => { localStorage.clear(); sessionStorage.clear(); })")
    game.reload()
    wiped = game.state()
    check(wiped["coins"] == 0 and wiped["settings"]["symbols"],
          f"the storage wiped, the game starts anew ({state['coins']} coins gone)")
    game.uncover()
    game.command("click PauseButton")
    game.click(*game.aim("click LoadCodeButton"))
    wait_for("the page asked for the code", lambda: s.evaluate("window.brickhaul.ask.box()"), 5)
    s.call("Input.insertText", text=" ".join(code[i:i + 4] for i in range(0, 24, 4)).lower())
    game.click_dom("#ask button[value=ok]")
    back = wait_for("the code was loaded", lambda: (lambda st: st if st["coins"] == state["coins"] else None)(
        game.state()), 5)
    check(back["level"] == state["level"] and back["panel"] == "IngamePanel" and record_of(s) is not None and
          back["settings"]["symbols"] is False,
          f"the save code typed into the page's box brings back level {state['level']}, {state['coins']} coins and "
          "the settings, and is saved")
    game.command("click PauseButton")
    game.command("click LoadCodeButton")
    wait_for("the page asked for the code again", lambda: s.evaluate("window.brickhaul.ask.box()"), 5)
    s.call("Input.insertText", text="ABC")
    game.click_dom("#ask button[value=ok]")
    said = wait_for("the card said why", lambda: next((t["text"] for t in game.state()["ui"]
                                                       if t["name"] == "SaveCodeNote" and "3 characters" in t["text"]),
                                                      None), 5)
    check(game.state()["coins"] == state["coins"], f"a bad code changes nothing and says why ({said!r})")
    game.command("click SaveCodeBackButton")
    game.command("click ResumeButton")

    # Storage full: shown at once, the last good record kept, the tab's copy kept over a reload, then written.
    s.call("Page.addScriptToEvaluateOnNewDocument", source=TEST_FULL_STORAGE)
    s.evaluate(TEST_FULL_STORAGE)
    good = record_of(s)
    s.evaluate("sessionStorage.setItem('test-full', '1')")
    sound = game.state()["settings"]["sound"]
    game.command("click PauseButton")
    game.command("click SoundToggle")
    game.command("pause")
    shown = s.evaluate("[document.getElementById('notice').hidden, document.getElementById('notice').textContent]")
    check(not shown[0] and "storage is full" in shown[1] and game.state()["saving"] is False and
          record_of(s) == good, f"a refused write shows at once ({shown[1]!r}), \"saving\" is false, and the last "
          "good record stays")
    game.command("resume")
    game.reload()
    check(game.state()["settings"]["sound"] == (not sound),
          "a reload while the storage is full keeps the progress (the tab's own copy)")
    game.command("click PauseButton")
    game.command("click SoundToggle")
    game.command("pause")
    s.evaluate("sessionStorage.removeItem('test-full')")
    wait_for("the page wrote the record once there was room", lambda: settings_in(record_of(s)) == sound and
             s.evaluate("document.getElementById('notice').hidden"), 8)
    check(game.state()["saving"] is True, "once there is room, the retry writes the record and the notice goes")
    game.command("resume")
    game.command("click ResumeButton")

    # Away and back: the page comes back from the back-forward cache as it was, and plays on.
    s.evaluate("window.beforeLeaving = true")
    before = {b["id"]: b["state"] for b in game.state()["bricks"]}
    s.call("Page.navigate", url=base + "icons/brickhaul-192.png")
    wait_for("the page was left", lambda: s.evaluate("location.pathname.endsWith('.png')"), 10)
    history = s.call("Page.getNavigationHistory")
    s.call("Page.navigateToHistoryEntry", entryId=history["entries"][history["currentIndex"] - 1]["id"])
    wait_for("the page came back", lambda: s.evaluate("!!window.brickhaul && window.brickhaul.ready === true"), 20)
    restored = s.evaluate("window.beforeLeaving === true")
    t0 = game.state()["t"]
    time.sleep(0.5)
    check(restored and {b["id"]: b["state"] for b in game.state()["bricks"]} == before and game.state()["t"] > t0,
          "back from the back-forward cache, the game is as it was and plays on")

    # Two tabs: the second plays without saving until the first closes, then takes over from its save.
    first_tab = s.evaluate("window.brickhaul.writer")
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/version", timeout=10) as r:
        browser_session = cdp.Session(json.load(r)["webSocketDebuggerUrl"])
    main_target = next(t["targetId"] for t in browser_session.call("Target.getTargets")["targetInfos"]
                       if t["type"] == "page" and t["url"].startswith(base))
    second_id = browser_session.call("Target.createTarget", url=base)["targetId"]
    second = attach(port, second_id)
    try:
        second.call("Page.enable")
        tab = Game(second, base, port)
        tab.wait_ready()
        told = second.evaluate("document.getElementById('notice').textContent")
        check(first_tab is True and second.evaluate("window.brickhaul.writer") is False and
              "Brickhaul is open in another tab" in told and tab.state()["saving"] is False,
              f"a second tab says so and plays without saving ({told!r})")
        kept = record_of(second)
        tab.command("click PauseButton")
        tab.command("click SoundToggle")
        tab.command("pause")
        tab.command("resume")
        check(record_of(second) == kept, "the second tab's pause leaves the first one's record alone")
        browser_session.call("Target.closeTarget", targetId=main_target)
        wait_for("the second tab took over", lambda: second.evaluate(
            "window.brickhaul && window.brickhaul.ready && window.brickhaul.writer === true"), 20)
        state = tab.state()
        check(state["saving"] is True and second.evaluate("document.getElementById('notice').hidden") and
              state["settings"]["sound"] == sound,
              "once the first tab closes, the second starts again from its save and saves")
    finally:
        second.close()
        browser_session.close()


def run(build, figures):
    served = tempfile.mkdtemp(prefix="brickhaul-served-")
    copy_build(build, served)
    server = serve(served)
    profile = tempfile.mkdtemp(prefix="brickhaul-browser-")
    browser = None
    session = None
    try:
        browser, port = start_browser(profile)
        session = page_session(port)
        session.call("Page.enable")
        session.call("Runtime.enable")
        session.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=RATIO,
                     mobile=True)
        # A desktop browser has no vibrator to feel: the page's vibration call is counted instead.
        session.call("Page.addScriptToEvaluateOnNewDocument", source=(
            "window.vibrations = []; navigator.vibrate = function (ms) { window.vibrations.push(ms); return true; };"))
        game = Game(session, f"http://127.0.0.1:{server.server_address[1]}/", port)

        first = game.open()
        # What came over the network on the first load (later loads come from the offline copy).
        game.first_sizes = session.evaluate(
            "['brickhaul.wasm', 'brickhaul.data', 'brickhaul.js'].map(n => { const e = performance"
            ".getEntriesByType('resource').find(r => r.name.endsWith(n)); return e ? [n, "
            "e.encodedBodySize, e.decodedBodySize] : [n, 0, 0]; })")
        game.first_bar = session.evaluate("window.brickhaul.barShown")
        state = game.state()
        check(state["level"] == 1 and state["coins"] == 0, "a fresh page starts level 1 with no coins")
        canvas = session.evaluate("[canvas.width, canvas.height]")
        check(canvas == [WIDTH * RATIO, HEIGHT * RATIO],
              f"the canvas fills the page at the device pixel ratio ({canvas[0]}x{canvas[1]})")
        check(first is not None and first > 0, f"the first frame of level 1 is drawn {first:.0f} ms after the "
                                               "page was opened")

        # "Tap to start" takes the first tap, a touch as on a phone.
        session.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        game.touch(WIDTH / 2, HEIGHT * 0.9)
        started = wait_for("the start cover went away", lambda: session.evaluate(
            "window.brickhaul.started && document.getElementById('start').hidden"), 5)
        check(started, "a touch on \"tap to start\" takes the cover away")
        sound_from = (time.time(), session.evaluate("window.brickhaul.stats().audioSamples"))

        # The camera moves in on the level as it starts: the picture is taken once it holds still.
        boxes = []
        wait_for("the camera came to rest", lambda: boxes.append([b["screen"] for b in game.state()["bricks"]]) or
                 (len(boxes) > 3 and boxes[-1] == boxes[-4]), 15)
        rows = game.screenshot_rows()
        colours = {tuple(b["color"]) for b in state["bricks"] if b["state"] == "pile"}
        shares = {c: colour_share(rows, c) for c in colours}
        check(len(colours) >= 2 and all(s > 0.002 for s in shares.values()),
              "the canvas shows every brick colour of the pile: " +
              ", ".join(f"{c[:3]} {100 * s:.1f}%" for c, s in shares.items()))

        # A real touch, then a real mouse click, each at a free brick.
        free = game.free_bricks()
        check(len(free) >= 2, f"level 1 has free bricks to tap ({len(free)})")
        game.touch(*game.aim(f"tap-brick {free[0]['id']}"))
        sent_to_lorry(game, free[0]["id"], "a touch")
        session.call("Emulation.setTouchEmulationEnabled", enabled=False)
        free = game.free_bricks()
        game.click(*game.aim(f"tap-brick {free[0]['id']}"))
        sent_to_lorry(game, free[0]["id"], "a mouse click")
        # The tap opened the sound: the page has pulled the mixer at its rate since then.
        mixed = session.evaluate("window.brickhaul.stats().audioSamples") - sound_from[1]
        rate = mixed / (time.time() - sound_from[0])
        check(session.evaluate("!!(window.brickhaul.audio && Module.audioNode)") and 24000 < rate < 96000,
              f"after \"tap to start\" the page plays the game's mix ({rate:.0f} samples a second)")
        game.state()
        check("tap" in game.heard and "land" in game.heard, f"the taps were heard ({', '.join(game.heard)})")
        felt = session.evaluate("window.vibrations")
        check(len(felt) >= 2, f"each landing vibrates the phone through the browser ({felt})")

        # Once the landings have settled nothing moves (the tutorial hand left with the first tap): the
        # animation frames keep coming and the game keeps running, but nothing is drawn.
        # On a crowded machine the page gets few frames and the game's time runs slow (a frame counts 0.1 s at
        # most), so the landings settle in the page's own time: a whole second with frames and no drawing.
        for _ in range(30):
            before = session.evaluate("window.brickhaul.stats()")
            time.sleep(1)
            after = session.evaluate("window.brickhaul.stats()")
            ran, drawn = after["framesRun"] - before["framesRun"], after["framesDrawn"] - before["framesDrawn"]
            if ran > 0 and drawn == 0:
                break
        check(ran > 0 and drawn == 0, f"a still level runs its frames and draws none ({ran} run, {drawn} drawn)")

        # The phone turned: the canvas takes the new shape and the level is framed in it.
        session.call("Emulation.setDeviceMetricsOverride", width=HEIGHT, height=WIDTH, deviceScaleFactor=RATIO,
                     mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
        turned = wait_for("the canvas took the turned page's shape", lambda: session.evaluate(
            f"canvas.width === {HEIGHT * RATIO} && canvas.height === {WIDTH * RATIO}"), 5)
        boxes = []
        wait_for("the camera came to rest after the turn", lambda: boxes.append(
            [b["screen"] for b in game.state()["bricks"] if b["state"] == "pile"]) or
            (len(boxes) > 3 and boxes[-1] == boxes[-4]), 15)
        inside = all(0 <= x0 and x1 <= HEIGHT * RATIO and 0 <= y0 and y1 <= WIDTH * RATIO
                     for x0, y0, x1, y1 in boxes[-1])
        check(turned and inside, "turned to landscape, the canvas follows and the pile is framed in it")
        session.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=RATIO,
                     mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})

        state = earn_coins(game)
        check(state["coins"] > 0, f"a lorry filled in level 1 pays coins ({state['coins']})")
        kept = (state["level"], state["coins"])
        game.reload()
        state = game.state()
        check((state["level"], state["coins"]) == kept,
              f"a reload keeps level and coins ({kept[0]}, {kept[1]}): the save is written as the page goes")
        keys = game.save_keys()
        check(len(keys) == 1, f"the save lies in the page's storage as one record ({', '.join(keys)})")

        # Another tab in front hides the page: the game pauses and writes its save then, not only when the page
        # goes. The record is taken away first, so only that write can bring it back.
        session.evaluate(f"localStorage.removeItem({json.dumps(keys[0])})")
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/version", timeout=10) as r:
            browser_session = cdp.Session(json.load(r)["webSocketDebuggerUrl"])
        other = browser_session.call("Target.createTarget", url="about:blank")["targetId"]
        wait_for("the page was hidden", lambda: session.evaluate("document.visibilityState === 'hidden'"), 10)
        record = session.evaluate(f"localStorage.getItem({json.dumps(keys[0])})")
        check(record is not None and find_key(json.loads(record), "coins") == kept[1],
              f"hidden behind another tab, the game writes its save ({kept[1]} coins)")
        paused_at = game.state()["t"]
        hidden_from = session.evaluate("window.brickhaul.stats()")
        time.sleep(0.5)
        held = game.state()["t"] == paused_at
        hidden_to = session.evaluate("window.brickhaul.stats()")
        hidden_drawn = hidden_to["framesDrawn"] - hidden_from["framesDrawn"]
        check(hidden_drawn == 0 and hidden_to["framesRun"] == hidden_from["framesRun"],
              f"a hidden page runs and draws no frame ({hidden_drawn} drawn in 0.5 s)")
        browser_session.call("Target.closeTarget", targetId=other)
        browser_session.close()
        wait_for("the page was shown again", lambda: session.evaluate("document.visibilityState === 'visible'"), 10)
        time.sleep(0.5)
        check(held and game.state()["t"] > paused_at, "the game holds still while hidden and goes on when shown")

        # A damaged record: written over once the game has saved on the way out.
        session.evaluate("window.addEventListener('pagehide', () => localStorage.setItem("
                         f"{json.dumps(keys[0])}, '{{\"coins\": damaged'))")
        game.reload()
        state = game.state()
        log = [line["text"] for line in game.command("log")[0]["log"] if line["level"] == "error"]
        check(state["coins"] == 0 and state["level"] == 1, "a damaged record: the game starts clean")
        check(any("is damaged" in text and ".damaged" in text for text in log),
              f"a damaged record: the log says so ({log[0] if log else 'nothing logged'})")
        heap = session.evaluate("window.brickhaul.stats().heapBytes")
        check(heap <= 64 * 1024 * 1024, f"the game's memory stays within 64 MB ({heap / 1048576:.1f} MB of wasm heap)")
        game.command("pause")
        kept_aside = session.evaluate(f"localStorage.getItem({json.dumps(keys[0] + '.damaged')})")
        check(kept_aside == '{"coins": damaged' and len(game.save_keys()) == 2,
              "a damaged record: it is kept aside byte for byte, and a new record is written")

        if figures:
            session.evaluate("localStorage.clear()")
            # A fresh profile's first load: the page from nothing, with no save.
            first = game.open("?level=8")
            state = game.state()
            check(state["level"] == 8, f"?level=8 opens level 8 ({len(state['bricks'])} bricks)")
            time.sleep(1)
            before = session.evaluate("window.brickhaul.stats()")
            time.sleep(5)
            after = session.evaluate("window.brickhaul.stats()")
            frames = after["frames"] - before["frames"]
            work = (after["workMs"] * after["frames"] - before["workMs"] * before["frames"]) / max(frames, 1)
            interval = (after["intervalMs"] * after["frames"] - before["intervalMs"] * before["frames"]) / max(
                frames, 1)
            print(f"figure level8_first_frame_ms {first:.0f}")
            print(f"figure level8_frame_work_ms {work:.2f} (frames {frames})")
            print(f"figure level8_frame_interval_ms {interval:.2f}")
            print(f"figure wasm_heap_mb {after['heapBytes'] / 1048576:.1f}")
            first_frame_on_a_slow_link(game, session)
        app_checks(game, session, port, served)
        return 0
    except (Failure, cdp.CdpError) as e:
        print(f"not ok - {e}", flush=True)
        return 1
    finally:
        if session:
            session.close()
        if browser:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(served, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(run(sys.argv[1], "--figures" in sys.argv[2:]))
