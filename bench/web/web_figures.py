"""Figures of the browser build (run by hand, not a test):

  /usr/bin/python3 bench/web/web_figures.py --web build-web --native build/zintrel

- download size: what the page loads, raw and gzip-compressed (as a server
  that compresses would send it);
- navigation to the first frame, desktop-sized and on an emulated phone;
- the frame cost of a headless bot round, WebAssembly in the page's script
  mode against the desktop's runner, on the same script and seed.
"""

import argparse
import gzip
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp import Browser, Server  # noqa: E402

PAGE_FILES = ["index.html", "page.css", "page.js", "platform.js", "zintrel.js", "zintrel.wasm", "zintrel.data"]
ROUND = "frames {frames}\n"


def download_size(web):
    raw = packed = 0
    rows = []
    for name in PAGE_FILES:
        with open(os.path.join(web, name), "rb") as f:
            data = f.read()
        z = len(gzip.compress(data, 9))
        raw += len(data)
        packed += z
        rows.append(f"  {name:14} {len(data) / 1024:9.1f} KiB  gzip {z / 1024:9.1f} KiB")
    rows.append(f"  {'total':14} {raw / 1024:9.1f} KiB  gzip {packed / 1024:9.1f} KiB")
    return "\n".join(rows)


def first_frame(server, profile, phone, runs=3):
    times = []
    for i in range(runs):
        browser = Browser(f"{profile}-{'phone' if phone else 'desk'}-{i}")
        try:
            if phone:
                browser.phone()
            else:
                browser.desktop()
            browser.navigate(server.url("index.html?screen=main"))
            value = browser.wait_for("(performance.getEntriesByName('zintrel-first-frame')[0] || {}).startTime",
                                     timeout=60, what="the first frame")
            times.append(value)
        finally:
            browser.close()
    return times


def run_round(server, native, work, frames, seed, name):
    """Milliseconds of one scripted bot round: the desktop's runner (the
    whole process) and the page's script mode (the run itself)."""
    script = os.path.join(work, f"{name}.script")
    with open(script, "w") as f:
        f.write(ROUND.format(frames=frames))
    options = ["--screen", "gameplay", "--seed", str(seed), "--autoplay"]
    started = time.perf_counter()
    subprocess.run([native, "--headless", "--script", script, *options], check=True, capture_output=True)
    native_ms = (time.perf_counter() - started) * 1000
    browser = Browser(os.path.join(work, f"profile-{name}"))
    try:
        browser.desktop()
        browser.navigate(server.url(f"index.html?script=scripts/{name}.script&screen=gameplay&seed={seed}"
                                    "&autoplay=1"))
        browser.wait_for("document.title === 'zintrel: done'", timeout=600, what="the scripted round")
        wasm_ms = browser.evaluate("zintrelPage.scriptMillis")
    finally:
        browser.close()
    return native_ms, wasm_ms


def frame_cost(server, native, work, frames, seed):
    # The difference of a long and a short round: launch and process start
    # cancel out, what is left is the frames.
    short = run_round(server, native, work, frames // 10, seed, "short")
    long = run_round(server, native, work, frames, seed, "long")
    count = frames - frames // 10
    return (long[0] - short[0]) / count, (long[1] - short[1]) / count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", default="build-web")
    parser.add_argument("--native", default="build/zintrel")
    parser.add_argument("--frames", type=int, default=30000)
    parser.add_argument("--seed", type=int, default=5)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="zintrel-web-figures-")
    server = Server(args.web, {"/scripts/": work})
    try:
        print("Download size:")
        print(download_size(args.web))
        for phone in (False, True):
            times = first_frame(server, os.path.join(work, "profile"), phone)
            label = "phone 844x390 @3x" if phone else "desktop 800x480"
            print(f"Navigation to first frame, {label}: " + ", ".join(f"{t:.0f} ms" for t in times))
        native, wasm = frame_cost(server, os.path.abspath(args.native), work, args.frames, args.seed)
        print(f"Headless bot round (runner, no drawing), per frame: native {native * 1000:.0f} us, "
              f"WebAssembly {wasm * 1000:.0f} us, ratio {wasm / native:.2f}")
    finally:
        server.close()


if __name__ == "__main__":
    main()
