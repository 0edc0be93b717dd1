#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading a large GTFS-JP feed: writes a feed of about 200 MB (stop_times.txt with millions of
lines) into a temporary folder, as a folder and as a zip archive, then times `hy3tool gtfs list`
and `hy3tool gtfs import` (of the trip whose stop times come last) on both and reports the wall
time and the peak resident memory of each, the median of RUNS runs. The feed is removed at the end.

Usage: bench/gtfs/large_feed.py [BUILD-DIR [RUNS [--spread]]]
  --spread  writes each trip's stop times in two halves far apart, as a feed sorted by stop
            rather than by trip would be, so that the reader has to hold every stop time.
"""

import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

ROUTES = 500
STOPS = 12000
TRIPS_PER_ROUTE = 240
STOPS_PER_TRIP = 40


def write_feed(folder: Path, spread: bool) -> int:
    (folder / "agency.txt").write_text("agency_id,agency_name,agency_url,agency_timezone\nA,大量交通,https://a.example/,Asia/Tokyo\n")
    (folder / "routes.txt").write_text("route_id,agency_id,route_short_name,route_long_name,route_type\n" +
                                       "".join(f"R{r},A,{r},{r}系統,3\n" for r in range(ROUTES)))
    (folder / "stops.txt").write_text("stop_id,stop_name,stop_lat,stop_lon,zone_id\n" +
                                      "".join(f"S{s:05d},停留所{s},35.0,139.0,Z{s % 400}\n" for s in range(STOPS)))
    (folder / "translations.txt").write_text("trans_id,lang,translation\n" +
                                             "".join(f"停留所{s},ja-Hrkt,ていりゅうじょ\n" for s in range(STOPS)))
    (folder / "fare_attributes.txt").write_text("fare_id,price,currency_type\n" +
                                                "".join(f"F{p},{p},JPY\n" for p in range(100, 1100, 10)))
    (folder / "fare_rules.txt").write_text("fare_id,origin_id,destination_id\n" +
                                           "".join(f"F{100 + 10 * ((a + b) % 100)},Z{a},Z{b}\n"
                                                   for a in range(400) for b in range(0, 400, 7)))
    trips = []
    with open(folder / "trips.txt", "w") as out:
        out.write("route_id,service_id,trip_id,trip_headsign,direction_id\n")
        for r in range(ROUTES):
            for t in range(TRIPS_PER_ROUTE):
                trip = f"T{r:03d}_{t:03d}"
                trips.append((r, t, trip))
                out.write(f"R{r},平日,{trip},停留所{r},{t % 2}\n")
    lines = 0
    with open(folder / "stop_times.txt", "w", buffering=1 << 20) as out:
        out.write("trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign,pickup_type,drop_off_type,shape_dist_traveled,timepoint\n")
        halves = (range(0, STOPS_PER_TRIP // 2), range(STOPS_PER_TRIP // 2, STOPS_PER_TRIP)) if spread else (range(STOPS_PER_TRIP),)
        for half in halves:
            for r, t, trip in trips:
                # Two patterns a route, one each way.
                first = (r * 23) % (STOPS - STOPS_PER_TRIP)
                minute = (t * 7) % 1000
                rows = []
                for i in half:
                    stop = first + (i if t % 2 == 0 else STOPS_PER_TRIP - 1 - i)
                    clock = f"{6 + (minute + i) // 60:02d}:{(minute + i) % 60:02d}:00"
                    rows.append(f"{trip},{clock},{clock},S{stop:05d},{i + 1},,0,0,{i * 412.5:.1f},1\n")
                out.write("".join(rows))
                lines += len(rows)
    return lines


def measure(command):
    """Wall time in seconds and peak resident memory in MiB of one run."""
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execv(command[0], command)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"failed: {' '.join(command)}")
    return elapsed, usage.ru_maxrss / 1024


def main():
    top = Path(__file__).resolve().parents[2]
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    spread = "--spread" in sys.argv
    build = Path(args[0]) if args else top / "build"
    runs = int(args[1]) if len(args) > 1 else 3
    hy3tool = str(build / "bin" / "hy3tool")
    work = Path(tempfile.mkdtemp(prefix="tenlio-gtfs-bench."))
    try:
        feed = work / "feed"
        feed.mkdir()
        lines = write_feed(feed, spread)
        size = sum(f.stat().st_size for f in feed.iterdir())
        archive = work / "feed.zip"
        with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
            for f in sorted(feed.iterdir()):
                z.write(f, f.name)
        print(f"feed: {size / 1e6:.0f} MB in files, {archive.stat().st_size / 1e6:.0f} MB zipped, "
              f"{lines} stop times, {ROUTES * TRIPS_PER_ROUTE} trips, {STOPS} stops{' (spread)' if spread else ''}")
        last_trip = f"T{ROUTES - 1:03d}_{TRIPS_PER_ROUTE - 1:03d}"
        for what, source in (("folder", feed), ("zip", archive)):
            for name, command in (("list", [hy3tool, "gtfs", "list", str(source)]),
                                  ("import", [hy3tool, "gtfs", "import", str(source), "--trip", last_trip,
                                              "--route", "1", "-o", str(work / "out"), "--force"])):
                results = [measure(command) for _ in range(runs)]
                wall = statistics.median(r[0] for r in results)
                peak = statistics.median(r[1] for r in results)
                print(f"{name:6} {what:6}  {wall:6.2f} s  {peak:6.1f} MiB peak resident  (median of {runs})")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
