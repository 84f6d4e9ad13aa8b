"""What the browser cases share: the desktop's runner and the page's script
mode on a script, starting the game, and the page's state."""

import os
import subprocess
import urllib.parse

from cdp import check

DESIGN_W, DESIGN_H = 800, 480


def query(options):
    return urllib.parse.urlencode(options)


def native_args(options):
    args = []
    for key, value in options.items():
        args += [f"--{key}"] if value == "1" and key.startswith("autoplay") else [f"--{key}", value]
    return args


def run_native(ctx, script, options, trace=True):
    """The desktop's runner on a script in the work folder; its exit code,
    trace and error text."""
    cmd = [ctx.native, "--headless", "--script", script, *native_args(options)]
    if trace:
        cmd += ["--trace", "native.trace"]
    done = subprocess.run(cmd, cwd=ctx.work, capture_output=True, text=True, timeout=300)
    text = ""
    if trace and done.returncode == 0:
        with open(os.path.join(ctx.work, "native.trace"), encoding="utf-8") as f:
            text = f.read()
    return done.returncode, text, done.stderr


def run_page(ctx, browser, script, options):
    """The page's script mode; its title and the text of <pre id="trace">."""
    browser.navigate(ctx.server.url(f"index.html?script=scripts/{script}&{query(options)}"))
    title = browser.wait_for("document.title.startsWith('zintrel: ') && document.title", timeout=240,
                             what=f"the end of {script}")
    return title, browser.evaluate("document.getElementById('trace').textContent")


def no_console_errors(browser):
    errors = browser.console_errors()
    check(not errors, "errors in the page's console:\n  " + "\n  ".join(map(str, errors)))


def start_game(ctx, browser, options):
    """The game at the address's options, the full-screen offer put away
    (its bar would move the canvas when it goes)."""
    browser.navigate(ctx.server.url(f"index.html?{query(options)}"))
    browser.wait_for("window.zintrelPage && zintrelPage.running", timeout=120, what="the game to start")
    browser.evaluate("zintrelPage.withdrawOffer()")


def state(browser):
    return browser.evaluate("zintrelPage.state()")


def wait_frame(browser, frame, timeout=60):
    browser.wait_for(f"zintrelPage.state().frame >= {frame}", timeout=timeout, what=f"frame {frame}")
