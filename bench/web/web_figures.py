# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web server's figures on the real Q58: a step's way to a page (measured in the page), the
program's CPU while the stop name scrolls without the server, with it and no page, and with ten
/board pages open, and its memory in each case.

Usage: web_figures.sh [SECONDS]   (after scripts/build.sh; web_figures.sh starts the X server)"""
import json
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

top = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(top, "tests", "web"))
from browser import Browser  # noqa: E402

build = os.environ.get("TENLIO_BUILD_DIR", os.path.join(top, "build"))
seconds = float(sys.argv[1]) if len(sys.argv) > 1 else 20
ticks = os.sysconf("SC_CLK_TCK")
work = tempfile.mkdtemp(prefix="tenlio-web-figures-")
ctl = os.path.join(build, "bin", "q58ctl")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def cpu_seconds(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks


def memory(pid):
    values = {}
    for line in open("/proc/%d/smaps_rollup" % pid):
        name, _, rest = line.partition(":")
        if name in ("Rss", "Pss"):
            values[name] = int(rest.split()[0]) / 1024
    return values


def busy(pid):
    """The share of one core the program takes over `seconds`."""
    start, began = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - start) / (time.monotonic() - began)


def run(args):
    subprocess.run([ctl, *args], check=True, capture_output=True, timeout=60)


def start(web):
    folder = os.path.join(work, "web" if web else "plain")
    os.makedirs(folder + "/bin")
    os.makedirs(folder + "/data")
    shutil.copy(os.path.join(build, "bin", "Q58"), folder + "/bin/Q58")
    shutil.copy(os.path.join(build, "data", "sample", "12.hy3"), folder + "/data/")
    port = free_port()
    args = [folder + "/bin/Q58"] + (["--web", str(port)] if web else [])
    program = subprocess.Popen(args, cwd=folder + "/data", env=dict(os.environ, SDL_AUDIODRIVER="dummy"),
                               stderr=subprocess.DEVNULL)
    for _ in range(300):
        if subprocess.run([ctl, "state"], capture_output=True).returncode == 0:
            break
        time.sleep(0.1)
    # Row 6 of route 12, a name that scrolls at the default speed.
    run(["reset", "12"])
    for _ in range(5):
        run(["next"])
    time.sleep(2)
    return program, port, folder


def stop(program):
    program.terminate()
    program.wait(timeout=20)


figures = {}
program, _, _ = start(False)
figures["without the server"] = {"cpu": busy(program.pid), **memory(program.pid)}
stop(program)

program, port, folder = start(True)
base = "http://127.0.0.1:%d" % port
urllib.request.urlopen(base + "/state").read()
figures["server, no page"] = {"cpu": busy(program.pid), **memory(program.pid)}
browser = Browser(os.path.join(work, "profile"))
pages = [browser.page(base + "/board", 624, 425) for _ in range(10)]
for page in pages:
    page.wait_for("window.tenlioBoard && tenlioBoard.frames > 0 && tenlioBoard.layerShown")
time.sleep(2)
figures["server, 10 /board pages"] = {"cpu": busy(program.pid), **memory(program.pid)}
frames = [page.evaluate("tenlioBoard.frames") for page in pages]

token = subprocess.run([folder + "/bin/Q58", "--web-token"], capture_output=True, text=True).stdout.strip()
timed = browser.page(base + "/board?token=" + token, 624, 425)
timed.wait_for("window.tenlioBoard && tenlioBoard.drawnState && tenlioBoard.drawnState.row === 6")
latencies = []
for i in range(50):
    latencies.append(timed.evaluate("tenlioBoard.step(%s)" % json.dumps("back" if i % 2 else "next"), wait=True))
    time.sleep(0.1)  # a step now and then, within the pages' bound on messages
browser.close()
stop(program)
shutil.rmtree(work, ignore_errors=True)

print("CPU of Q58 (%% of one core over %g s) and its memory (MiB), the stop name scrolling:" % seconds)
for name, f in figures.items():
    print("  %-26s CPU %5.1f %%   RSS %6.1f   PSS %6.1f" % (name, f["cpu"], f["Rss"], f["Pss"]))
print("  the ten pages drew %d to %d frames each" % (min(frames), max(frames)))
latencies.sort()
print("step to page over %d steps: median %.1f ms, 95th percentile %.1f ms, longest %.1f ms" % (
    len(latencies), statistics.median(latencies), latencies[int(0.95 * len(latencies)) - 1], latencies[-1]))
