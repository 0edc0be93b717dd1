#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The route editor's import dialog on a large feed (the feed of bench/gtfs/large_feed.py, about
200 MB): the time until the routes are listed and until a pattern's preview shows, and the longest
wait of the dialog's event loop meanwhile. The feed is removed at the end.

Usage: bench/editor/gtfs_dialog.py [BUILD-DIR]
"""

import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "gtfs"))
from large_feed import write_feed  # noqa: E402


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    work = Path(tempfile.mkdtemp(prefix="tenlio-gtfs-dialog-bench."))
    try:
        lines = write_feed(work, False)
        print(f"feed of {lines} stop times")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run([str(build / "bin" / "gtfs_dialog_bench"), str(work)], check=True, env=env)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
