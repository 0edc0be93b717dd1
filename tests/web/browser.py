# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Headless Chromium driven over its DevTools pipe, and the pixels of PNG pictures.

The browser starts with a profile of its own in a scratch folder, no network services of its own,
and the sandbox only left out when running as root (where Chromium refuses it)."""
import base64
import json
import os
import subprocess
import time


class Browser:
    def __init__(self, profile):
        args = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--user-data-dir=" + profile, "--remote-debugging-pipe", "--hide-scrollbars",
                "--force-color-profile=srgb", "--disable-lcd-text",
                # Every page draws as a visible one would: none is a tab behind another.
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--disable-backgrounding-occluded-windows"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The pipe is fds 3 (commands in) and 4 (answers out) of the browser; the ends are copied
        # first, as either may already be 3 or 4, and a copy onto itself would stay closed at exec.
        def fds():
            commands, answers = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(commands, 3)
            os.dup2(answers, 4)
        self.process = subprocess.Popen(args, pass_fds=(), preexec_fn=fds, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, close_fds=False)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next = 1
        self._buffer = b""
        self.events = []

    def _read(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser ended")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, **params):
        ident = self._next
        self._next += 1
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read()
            if answer.get("id") == ident:
                if "error" in answer:
                    raise RuntimeError(method + ": " + json.dumps(answer["error"]))
                return answer.get("result", {})
            self.events.append(answer)

    def page(self, url, width, height, transparent=False):
        target = self.call("Target.createTarget", url="about:blank", newWindow=True)["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        page = Page(self, session)
        self.call("Emulation.setDeviceMetricsOverride", session, width=width, height=height, deviceScaleFactor=1,
                  mobile=width < 500)
        if transparent:
            self.call("Emulation.setDefaultBackgroundColorOverride", session, color={"r": 0, "g": 0, "b": 0, "a": 0})
        self.call("Page.enable", session)
        self.call("Runtime.enable", session)
        if url:
            self.call("Page.navigate", session, url=url)
        return page

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def evaluate(self, expression, wait=False):
        result = self.browser.call("Runtime.evaluate", self.session, expression=expression, awaitPromise=wait,
                                   returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(expression + ": " + json.dumps(result["exceptionDetails"])[:400])
        return result["result"].get("value")

    def wait_for(self, expression, seconds=20):
        """Waits until the expression is true in the page; its last value when it never is."""
        deadline = time.monotonic() + seconds
        value = None
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(0.05)
        return value

    def screenshot(self, path, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(clip, scale=1)
        data = self.browser.call("Page.captureScreenshot", self.session, **params)["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def click(self, element_id):
        """A press and release of the mouse in the middle of the element, as a finger would."""
        box = self.evaluate("(() => { const r = document.getElementById(%s).getBoundingClientRect();"
                            " return [r.x + r.width / 2, r.y + r.height / 2]; })()" % json.dumps(element_id))
        for kind in ("mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", self.session, type=kind, x=box[0], y=box[1],
                              button="left", clickCount=1)


def pixels(path):
    """Width, height and the RGB bytes of a picture file, read with ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True,
                          text=True).stdout.split()
    raw = subprocess.run(["convert", path, "-alpha", "off", "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return int(size[0]), int(size[1]), raw


def differing(a, b, width, box, shift=0):
    """Pixels of box (x, y, w, h) where picture a differs from picture b moved `shift` px right."""
    x0, y0, w, h = box
    count = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            xb = x - shift
            if xb < x0 or xb >= x0 + w:
                continue
            i, j = (y * width + x) * 3, (y * width + xb) * 3
            if a[i:i + 3] != b[j:j + 3]:
                count += 1
    return count
