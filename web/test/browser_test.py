#!/usr/bin/env python3
"""The browser build in a real browser: headless chromium loads the served page and plays it through real
input events sent over the DevTools protocol.

    browser_test.py BUILD_DIR             the checks; exit 0 when all pass
    browser_test.py BUILD_DIR --figures   also the figures for the README (first frame, level 8's frame time)

Checks: level 1 comes up and is drawn in the level's brick colours; "tap to start" takes a click and starts the
sound; a real touch on a free brick sends it off the pile onto a lorry, and a real mouse click another; coins earned stay over a reload
(the save is written when the page goes); a damaged save record is set aside and the game starts clean.
"""
import functools
import http.server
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
import cdp  # noqa: E402

# A phone's screen: CSS pixels and their device pixel ratio.
WIDTH, HEIGHT, RATIO = 360, 640, 2
SAVE_PREFIX = "brickhaul-file:"


class Failure(Exception):
    pass


def check(condition, text):
    if not condition:
        raise Failure(text)
    print(f"ok - {text}", flush=True)


def serve(directory):
    """build/web on 127.0.0.1 at a free port, in a thread of this process."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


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
    def __init__(self, session, base):
        self.s = session
        self.base = base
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


def run(build, figures):
    server = serve(build)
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
        game = Game(session, f"http://127.0.0.1:{server.server_address[1]}/")

        first = game.open()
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
        time.sleep(4)
        before = session.evaluate("window.brickhaul.stats()")
        time.sleep(1)
        after = session.evaluate("window.brickhaul.stats()")
        ran, drawn = after["framesRun"] - before["framesRun"], after["framesDrawn"] - before["framesDrawn"]
        check(ran >= 30 and drawn == 0, f"a still level runs its frames and draws none ({ran} run, {drawn} drawn)")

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

        # Coins: the commands play on until a lorry pays.
        for _ in range(200):
            state = game.state()
            if state["coins"] > 0:
                break
            free = [b for b in state["bricks"] if b["state"] == "pile" and b["removable"]]
            game.command(f"tap-brick {free[0]['id']}" if free else "wait 0.5")
            game.command("wait 0.2")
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


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(run(sys.argv[1], "--figures" in sys.argv[2:]))
