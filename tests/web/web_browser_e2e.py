# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web server of the real Q58 in a real browser: /board's picture against the board window's
own, a step's way to the page, /panel's buttons driving the program, and what a page of another
site, a foreign Host or an oversized request gets (nothing, and nothing changes).

Usage: web_browser_e2e.py Q58 q58ctl SAMPLE-FOLDER x11_wait_window [PICTURES-FOLDER]
Runs in an X server and on a session bus of its own (web_browser_e2e.sh starts them)."""
import glob
import http.server
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, differing, pixels  # noqa: E402

q58, ctl, sample, x11_wait = (os.path.abspath(a) for a in sys.argv[1:5])
pictures = os.path.abspath(sys.argv[5]) if len(sys.argv) > 5 else None
work = tempfile.mkdtemp(prefix="tenlio-web-")
failures = []


def problem(text):
    print("FAIL: " + text, flush=True)
    failures.append(text)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def state():
    out = subprocess.run([ctl, "state"], capture_output=True, text=True, timeout=30)
    return json.loads(out.stdout) if out.returncode == 0 else None


def control(*args, status=0):
    done = subprocess.run([ctl, *args], capture_output=True, text=True, timeout=60)
    if done.returncode != status:
        problem("q58ctl %s: status %d (%s)" % (" ".join(args), done.returncode, done.stderr.strip()))


def wait_state(check, seconds=20):
    deadline = time.monotonic() + seconds
    s = None
    while time.monotonic() < deadline:
        s = state()
        if s and check(s):
            return s
        time.sleep(0.05)
    return s


def raw_http(port, request):
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(request)
        answer = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                return answer
            answer += chunk


os.makedirs(work + "/bin")
os.makedirs(work + "/data")
shutil.copy(q58, work + "/bin/Q58")
# The web server's module, on the same path from the copy as from the built program.
built = os.path.dirname(q58)
modules = glob.glob(built + "/../lib/**/tenlio-web.so", recursive=True)
if not modules:
    sys.exit("no web server module beside " + q58)
for module in modules:
    placed = os.path.normpath(work + "/bin/" + os.path.relpath(module, built))
    os.makedirs(os.path.dirname(placed), exist_ok=True)
    shutil.copy(module, placed)
shutil.copy(sample + "/12.hy3", work + "/data/")
port = free_port()
env = dict(os.environ, SDL_AUDIODRIVER="dummy")
log = open(work + "/q58.log", "w")
program = subprocess.Popen([work + "/bin/Q58", "--web", str(port)], cwd=work + "/data", env=env, stderr=log)
browser = None
other_site = None
try:
    base = "http://127.0.0.1:%d" % port
    for _ in range(200):
        try:
            urllib.request.urlopen(base + "/state", timeout=2).read()
            break
        except OSError:
            time.sleep(0.1)
    token = subprocess.run([work + "/bin/Q58", "--web-token"], capture_output=True, text=True).stdout.strip()
    if len(token) != 64:
        problem("Q58 --web-token gave %r" % token)
    code = subprocess.run([work + "/bin/Q58", "--web", "127.0.0.1:%d" % port, "--web-qr"], capture_output=True,
                          text=True).stdout.splitlines()
    if not code or code[0] != base + "/panel?token=" + token or len(code) < 10:
        problem("Q58 --web-qr gave %r" % code[:2])
    board_window = subprocess.run([x11_wait, "Tenlio - 型番:Q58", "20"], capture_output=True,
                                  text=True).stdout.strip()
    browser = Browser(work + "/profile")
    board = browser.page(base + "/board", 624, 425)
    board.wait_for("window.tenlioBoard && tenlioBoard.frames > 0")
    # The reset's pause holds the program; what it shows reaches the page before it.
    resetting = subprocess.Popen([ctl, "reset", "12"])
    if not board.wait_for("tenlioBoard.state && tenlioBoard.state.resetting && tenlioBoard.rows['1'] &&"
                          " tenlioBoard.rows['1'].segments.every(s => s === 127)"):
        problem("the page did not show the reset's pause with every segment lit")
    if resetting.wait(timeout=60) != 0:
        problem("q58ctl reset 12 failed")
    control("next")

    # /board after a reset and a step: the page's picture is the window's.
    drawn = ("window.tenlioBoard && tenlioBoard.layerShown && tenlioBoard.drawnState &&"
             " tenlioBoard.drawnState.row === %d && tenlioBoard.frames > 0")
    if not board.wait_for(drawn % 2):
        problem("the board page did not draw row 2: %s" % board.evaluate("JSON.stringify(window.tenlioBoard)"))
    area = board.evaluate("tenlioBoard.areas()")
    fares, line = area["fares"], area["line"]
    width, height = 624, 425

    # The page against the window: the fare cells with their labels, the stop-name line, and the
    # whole board but its rounded corners.
    def same_as_window(what, shown):
        """Whether the page, once it has drawn the state `shown` asks for, is the window."""
        board.wait_for("tenlioBoard.layerShown && tenlioBoard.drawnState && (%s)(tenlioBoard.drawnState)" % shown)
        for _ in range(3):  # a frame of the window's may be on its way
            time.sleep(0.3)
            board.screenshot(work + "/page-now.png")
            subprocess.run(["import", "-window", board_window, work + "/window-now.png"], check=True)
            _, _, a = pixels(work + "/page-now.png")
            _, _, b = pixels(work + "/window-now.png")
            wrong = [differing(a, b, width, box) for box in (fares, line, (0, 3, width, height - 6))]
            if not any(wrong):
                return
        problem("%s: of the window's pixels, %d of the fares and labels, %d of the line and %d of the whole "
                "board differ" % (what, *wrong))

    same_as_window("row 2", "s => s.row === 2")
    if pictures:
        shutil.copy(work + "/page-now.png", pictures + "/web-board.png")

    # The backlight's picture and colours with the late-night fares, then the display clear.
    control("backlight", "on2")
    control("late-night", "on")
    same_as_window("ON2 and late night", "s => s.backlight === 2 && s.late_night")
    control("clear", "on")
    same_as_window("the display clear", "s => s.display_clear")
    control("clear", "off")
    control("late-night", "off")
    control("backlight", "off")
    same_as_window("back to OFF", "s => s.backlight === 0 && !s.display_clear && !s.late_night")

    # The options of the address.
    part = browser.page(base + "/board?part=line&scale=2", 900, 200)
    if not part.wait_for("tenlioBoard.frames > 0 && document.getElementById('board').width === 432 &&"
                         " document.getElementById('board').style.width === '864px'"):
        problem("?part=line&scale=2 does not show the line alone at twice its size")
    fares_only = browser.page(base + "/board?part=fares", 700, 400)
    if not fares_only.wait_for("tenlioBoard.frames > 0 && tenlioBoard.areas().fares &&"
                               " document.getElementById('board').width === tenlioBoard.areas().fares[2] &&"
                               " document.getElementById('board').height === tenlioBoard.areas().fares[3]"):
        problem("?part=fares does not show the fare cells alone")
    clear = browser.page(base + "/board?transparent=1", 624, 425, transparent=True)
    corner = ("tenlioBoard.layerShown && tenlioBoard.frames > 1 && (() => { const c ="
              " document.getElementById('board').getContext('2d'); const f = tenlioBoard.areas().fares;"
              " return [c.getImageData(5, 5, 1, 1).data[3], c.getImageData(f[0] + 10, f[1] + 20, 1, 1).data[3]]; })()")
    alphas = clear.wait_for(corner)
    if alphas != [0, 255]:
        problem("?transparent=1: the picture's corner and a cell have alpha %s, not 0 and 255" % alphas)
    if pictures:
        clear.screenshot(pictures + "/web-board-transparent.png")

    # A name that scrolls, slowed down: the line within a scroll step of the window's.
    control("scroll", "1", "3000")
    for _ in range(4):
        control("next")
    if not board.wait_for(drawn % 6):
        problem("the board page did not draw row 6")
    time.sleep(0.3)
    board.screenshot(work + "/page6.png")
    subprocess.run(["import", "-window", board_window, work + "/window6.png"], check=True)
    _, _, page_pixels = pixels(work + "/page6.png")
    _, _, window_pixels = pixels(work + "/window6.png")
    shifts = [s for s in range(-3, 4) if differing(page_pixels, window_pixels, width, line, s) == 0]
    if not shifts:
        problem("the scrolling line matches the window at no shift of up to 3 px")
    if differing(page_pixels, window_pixels, width, fares):
        problem("the fares of row 6 differ from the window")

    # A step's way to the page, measured in the page: the command sent, the row drawn.
    timed = browser.page(base + "/board?token=" + token, 624, 425)
    timed.wait_for(drawn % 6)
    control("back", status=0)
    timed.wait_for(drawn % 5)
    latencies = []
    for i in range(20):
        latencies.append(timed.evaluate("tenlioBoard.step(%s)" % json.dumps("back" if i % 2 else "next"), wait=True))
        time.sleep(0.1)  # within the bound on a page's messages a second
    median = statistics.median(latencies)
    print("step to page: median %.1f ms, longest %.1f ms over %d steps" % (median, max(latencies), len(latencies)))
    bound = float(os.environ.get("TENLIO_STEP_BOUND_MS", "50"))
    if bound and median > bound:
        problem("a step takes %.1f ms to reach the page (median), more than %g ms" % (median, bound))

    # /panel on a phone-sized screen drives the real program.
    panel = browser.page(base + "/panel?token=" + token, 390, 844)
    panel.wait_for("document.getElementById('detail').textContent.includes('系統 12')")
    before = state()["row"]
    panel.click("next")
    if not wait_state(lambda s: s["row"] == before + 1):
        problem("/panel's データ送り did not step the board")
    panel.click("clear")
    if not wait_state(lambda s: s["display_clear"]):
        problem("/panel's 表示消去 did not clear the display")
    panel.click("next")
    if not panel.wait_for("document.getElementById('message').textContent.includes('the display clear is on')"):
        problem("/panel shows no reason for a refused step: %r" % panel.evaluate(
            "document.getElementById('message').textContent"))
    panel.click("clear")
    panel.click("backlight-2")
    if not wait_state(lambda s: not s["display_clear"] and s["backlight"] == 2):
        problem("/panel's 表示消去 and ON2 did not reach the board")
    panel.wait_for("document.getElementById('backlight-2').classList.contains('on')")
    # A refused reset is answered while its message box waits for the operator.
    panel.evaluate("document.getElementById('route').value = '99'")
    panel.click("reset")
    if not panel.wait_for("document.getElementById('message').textContent.includes('指定した系統のデータがありません')"):
        problem("/panel shows no reason for a refused reset")
    box = subprocess.run([x11_wait, "Tenlio", "15"], capture_output=True, text=True).stdout.strip()
    if box:
        subprocess.run(["xdotool", "windowfocus", "--sync", box, "key", "Return"], check=False)
        for _ in range(100):
            if not subprocess.run([x11_wait, "Tenlio", "0"], capture_output=True, text=True).stdout.strip():
                break
            time.sleep(0.1)
    else:
        problem("no message box for the refused reset")
    panel.evaluate("document.getElementById('route').value = ''")
    if pictures:
        panel.evaluate("document.getElementById('message').textContent = ''")
        panel.screenshot(pictures + "/web-panel.png")

    # Refused, and nothing changes: no token, another site's page, a foreign Host, too large.
    settled = state()
    reader = browser.page(base + "/panel", 390, 844)
    reader.wait_for("document.getElementById('detail').textContent.includes('系統 ')")
    reader.click("next")
    if not reader.wait_for("document.getElementById('message').textContent.includes('needs the token')"):
        problem("/panel without the token was not told why")

    class Blank(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            self.wfile.write(b"<!DOCTYPE html><title>another site</title>")

        def log_message(self, *args):
            pass

    other_site = http.server.HTTPServer(("127.0.0.1", 0), Blank)
    threading.Thread(target=other_site.serve_forever, daemon=True).start()
    foreign = browser.page("http://localhost:%d/" % other_site.server_address[1], 400, 300)
    foreign.wait_for("document.title === 'another site'")
    attempt = ("new Promise(done => { const ws = new WebSocket('ws://127.0.0.1:%d/ws?token=%s');"
               " ws.onopen = () => { ws.send(JSON.stringify({do: 'next'})); done('opened'); };"
               " ws.onerror = () => done('refused'); })" % (port, token))
    if foreign.evaluate(attempt, wait=True) != "refused":
        problem("a page of another site opened the WebSocket")
    read = "fetch('http://127.0.0.1:%d/state').then(r => r.text(), () => 'refused')" % port
    if foreign.evaluate(read, wait=True) != "refused":
        problem("a page of another site read the state")
    for what, request, status in [
            ("a foreign Host", b"GET /state HTTP/1.1\r\nHost: rebound.example:%d\r\n\r\n" % port, b"403"),
            ("an oversized head", b"GET /state HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX: %s\r\n\r\n" % (port, b"x" * 9000),
             b"431")]:
        if not raw_http(port, request).startswith(b"HTTP/1.1 " + status):
            problem(what + " was not refused with " + status.decode())
    big = ("new Promise(done => { const ws = new WebSocket('ws://127.0.0.1:%d/ws?token=%s');"
           " ws.onopen = () => ws.send(JSON.stringify({do: 'next', pad: 'x'.repeat(5000)}));"
           " ws.onclose = (e) => done(e.code); })" % (port, token))
    code = timed.evaluate(big, wait=True)
    if code != 1009:
        problem("an oversized message closed the WebSocket with %s, not 1009" % code)
    if state() != settled:
        problem("a refused request changed the board: %s" % state())
finally:
    if browser:
        browser.close()
    if other_site:
        other_site.shutdown()
    program.terminate()
    try:
        program.wait(timeout=20)
    except subprocess.TimeoutExpired:
        program.kill()
    log.close()
    if failures:
        print(open(work + "/q58.log").read()[-2000:])
    shutil.rmtree(work, ignore_errors=True)

if not failures:
    print("web server in a browser: all checks passed")
sys.exit(1 if failures else 0)
