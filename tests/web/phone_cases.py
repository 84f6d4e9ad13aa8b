"""The browser build as a phone app: the rotate prompt, the command line from
the address, the player's progress (storage that fails, two tabs, the bot's
own profile), the full-screen offer, the safe area, and the web app
(installable, offline, a new build on the next visit)."""

import json
import os
import shutil
import time

from cdp import Server, check
from page_helpers import DESIGN_H, no_console_errors, run_native, run_page, start_game, state, wait_frame

PHONE_W, PHONE_H, PHONE_SCALE = 915, 412, 2.625

# The records of the progress store, as {key: text of the contents (None
# for a folder)}; null when there is no store yet.
STORED = """new Promise((resolve) => {
  const request = indexedDB.open('/data');
  request.onupgradeneeded = () => request.transaction.abort();
  request.onerror = () => resolve(null);
  request.onsuccess = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve({}); return; }
    const records = {};
    const t = db.transaction(['FILE_DATA']);
    const cursor = t.objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) return;
      const c = at.value && at.value.contents;
      records[at.key] = c ? new TextDecoder().decode(c) : null;
      at.continue();
    };
    t.oncomplete = () => { db.close(); resolve(records); };
  };
})"""

# Puts records into the store as they are given: {key: value}, a value's
# `contents` as text (stored as bytes) and its `timestamp` as given (a Date
# when it is "date").
PUT_RECORDS = """((records) => new Promise((resolve, reject) => {
  const request = indexedDB.open('/data', 21);
  request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
  request.onsuccess = () => {
    const db = request.result;
    const t = db.transaction(['FILE_DATA'], 'readwrite');
    for (const [key, v] of Object.entries(records)) {
      const value = { ...v, timestamp: v.timestamp === 'date' ? new Date() : v.timestamp };
      // As the earlier pages stored a file: its bytes as an Int8Array.
      if (typeof v.contents === 'string') value.contents = new Int8Array(new TextEncoder().encode(v.contents).buffer);
      t.objectStore('FILE_DATA').put(value, key);
    }
    t.oncomplete = () => { db.close(); resolve(true); };
    t.onerror = () => reject(t.error);
  };
}))"""

# Each notice the page shows, in order.
RECORD_NOTICES = ("window.notices = []; document.addEventListener('DOMContentLoaded', () => {"
                  " const toast = document.getElementById('toast');"
                  " new MutationObserver(() => { if (!toast.hidden) notices.push(toast.textContent); })"
                  ".observe(toast, { childList: true, attributes: true }); });")


def stored(browser):
    return browser.evaluate(STORED, await_promise=True)


def settings_in_page(browser):
    return browser.evaluate("(() => { const t = zintrelPage.readFile('/data/settings.json');"
                            " return t && atob(t); })()")


def click(browser, x, y):
    at = {"x": x, "y": DESIGN_H - y, "button": "left", "clickCount": 1}
    browser.call("Input.dispatchMouseEvent", type="mousePressed", **at)
    browser.pump(0.1)
    browser.call("Input.dispatchMouseEvent", type="mouseReleased", **at)


def toggle_sound(browser):
    """The menu's sound toggle: it stores the sound setting at once."""
    wait_frame(browser, 40)
    click(browser, 68, 56)


def player_saves(ctx, browser):
    """On the desktop, the menu's sound toggle pressed and its save done: the
    player's progress is in the store."""
    browser.desktop()
    start_game(ctx, browser, {"screen": "main"})
    toggle_sound(browser)
    browser.wait_for("zintrelPage.persistence.done >= 1", what="the player's save")


def tap(browser, x, y):
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


# -- the rotate prompt ------------------------------------------------------

def case_rotate(ctx, browser):
    # Turned upright mid-round, the game waits behind the prompt (no frame,
    # the music paused); turned back, it waits under the pause notice and
    # goes on where it was at the first touch.
    browser.phone(PHONE_W, PHONE_H, PHONE_SCALE)
    start_game(ctx, browser, {"screen": "gameplay", "seed": "2"})
    tap(browser, 450, 20)
    browser.wait_for("Module.zintrelAudioState().context === 'running'", timeout=30, what="the sound")
    browser.phone(PHONE_H, PHONE_W, PHONE_SCALE)
    browser.wait_for("!document.getElementById('rotate').hidden", timeout=10, what="the rotate prompt")
    before = state(browser)
    browser.pump(2.0)
    after = state(browser)
    check(after["frame"] - before["frame"] <= 1, f"{after['frame'] - before['frame']} frames ran behind the prompt")
    check(after["screen"] == "Scene_Gameplay", f"{after['screen']} behind the prompt")
    sound = browser.evaluate("Module.zintrelAudioState().context")
    check(sound == "suspended", f"the sound is {sound} behind the prompt")
    browser.phone(PHONE_W, PHONE_H, PHONE_SCALE)
    browser.wait_for("document.getElementById('rotate').hidden", timeout=10, what="the prompt to go")
    # Turned back, the round waits under the pause notice for the thumbs.
    browser.wait_for("!document.getElementById('paused').hidden", timeout=10, what="the pause notice")
    browser.pump(1.0)
    check(state(browser)["frame"] - after["frame"] <= 1, "the round ran on before the player touched it")
    tap(browser, 450, 20)
    browser.wait_for("document.getElementById('paused').hidden", timeout=10, what="the pause notice to go")
    wait_frame(browser, after["frame"] + 5)
    check(state(browser)["screen"] == "Scene_Gameplay", "the round did not go on after the turn back")
    browser.wait_for("Module.zintrelAudioState().context === 'running'", timeout=10, what="the sound again")
    no_console_errors(browser)
    print(f"behind the rotate prompt {after['frame'] - before['frame']} frames ran in 2 s; the round went on")


# -- the command line from the address ---------------------------------------

def case_arguments(ctx, browser):
    browser.desktop()
    # A value is one argument whatever it holds: refused with the runner's
    # own message, as the desktop's runner refuses it.
    for options in ({"screen": "gameplay", "seed": "2\n--autoplay"},
                    {"seed": "1\n--data-dir\n/tmp/elsewhere"}):
        code, _, native_error = run_native(ctx, "round.script", options)
        check(code == 2, f"the native runner took {options}")
        title, text = run_page(ctx, browser, "round.script", options)
        check(title == "zintrel: error" and text.strip() == native_error.strip(),
              f"{options}: {title}: {text!r}, the runner says {native_error!r}")
    title, text = run_page(ctx, browser, "round.script", {"seed": "1\0", "screen": "nope"})
    check(title == "zintrel: error" and '"1\\x00" is not a whole number' in text, f"a NUL in the seed: {text!r}")
    # The game itself refuses it the same way: no bot, no other folder.
    browser.navigate(ctx.server.url("index.html?screen=gameplay&seed=2%0A--autoplay"))
    text = browser.wait_for("!document.getElementById('message').hidden && "
                            "document.getElementById('message-text').textContent", what="the refusal")
    check('"2\\n--autoplay" is not a whole number' in text and not browser.evaluate("zintrelPage.running"),
          f"the game with a newline in the seed: {text!r}")
    # An empty script address is refused, as a missing script is.
    browser.navigate(ctx.server.url("index.html?script="))
    title = browser.wait_for("document.title.startsWith('zintrel: ') && document.title", what="the empty script")
    text = browser.evaluate("document.getElementById('trace').textContent")
    check(title == "zintrel: error" and "cannot read the script" in text, f"an empty script: {title}: {text!r}")

    # 64-bit seeds: the option and a script's line give the native traces.
    with open(os.path.join(ctx.work, "bot_round.script"), encoding="utf-8") as f:
        round_script = f.read()
    with open(os.path.join(ctx.work, "seed64.script"), "w", encoding="utf-8") as f:
        f.write("seed 4294967298\n" + round_script)
    for script, options in (("bot_round.script", {"screen": "gameplay", "seed": "3000000000", "autoplay-misses": "1"}),
                            ("seed64.script", {"screen": "gameplay", "autoplay-misses": "1"})):
        code, native_trace, error = run_native(ctx, script, options)
        check(code == 0, f"{script}: {error}")
        title, text = run_page(ctx, browser, script, options)
        check(title == "zintrel: done" and text == native_trace,
              f"{script} {options}: the page's trace is not the runner's ({title})")
    no_console_errors(browser)
    print("newlines and NULs in values are refused as the runner refuses them; an empty script is refused; "
          "64-bit seeds give the native traces")


# -- the player's progress --------------------------------------------------

def case_bot_profile(ctx, browser):
    # The player's progress first; then the bot plays, and the store keeps
    # exactly what the player had.
    player_saves(ctx, browser)
    before = stored(browser)
    check(before and "/data/settings.json" in before, f"the player's progress was not stored: {before}")
    start_game(ctx, browser, {"screen": "gameplay", "seed": "4", "autoplay": "1"})
    wait_frame(browser, 200)
    check(settings_in_page(browser) is None, "the bot's game wrote into /data")
    check(browser.evaluate("zintrelPage.persistence.done") == 0, "the bot's game saved into the store")
    browser.navigate(ctx.server.url("index.html?screen=main"))
    browser.wait_for("window.zintrelPage && zintrelPage.running", what="the player's game")
    check(stored(browser) == before, "the bot's play changed the player's stored progress")
    no_console_errors(browser)
    print("the bot plays on a profile of its own; the player's stored progress stays as it was")


def case_storage(ctx, browser):
    browser.desktop()
    origin = ctx.server.url("").rstrip("/")
    browser.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_NOTICES)

    # Full storage: the save fails, the player is told once, the game goes
    # on; room again, and the next save keeps the progress.
    start_game(ctx, browser, {"screen": "main"})
    browser.call("Storage.overrideQuotaForOrigin", origin=origin, quotaSize=1)
    toggle_sound(browser)
    browser.wait_for("zintrelPage.persistence.failed >= 1 && !zintrelPage.persistence.syncing", timeout=30,
                     what="the failed save to end")
    frame = state(browser)["frame"]
    wait_frame(browser, frame + 10)
    click(browser, 68, 56)
    browser.wait_for("zintrelPage.persistence.failed >= 2 && !zintrelPage.persistence.syncing", timeout=30,
                     what="the second failed save")
    notices = browser.evaluate("notices")
    told = [n for n in notices if "cannot be kept" in n]
    check(len(told) == 1, f"the player was told {len(told)} times: {notices}")
    browser.call("Storage.overrideQuotaForOrigin", origin=origin)
    click(browser, 68, 56)
    browser.wait_for("zintrelPage.persistence.done >= 1", timeout=30, what="the save once there is room")
    check(any("kept again" in n for n in browser.evaluate("notices")), "no word that progress is kept again")
    kept = settings_in_page(browser)
    browser.navigate(ctx.server.url("index.html?screen=main"))
    browser.wait_for("window.zintrelPage && zintrelPage.running", what="the game after a reload")
    check(settings_in_page(browser) == kept, "what was saved once there was room did not survive a reload")

    # Records the page did not write: times as a number and as a string, a
    # record outside /data. The packaged asset stays, the saves work.
    asset = browser.evaluate("zintrelPage.readFile('/resources/fonts/wordzq.fnt')")
    browser.evaluate(PUT_RECORDS + "(" + json.dumps({
        "/data/settings.json": {"timestamp": 12345, "mode": 0o100644, "contents": kept},
        "/data/old": {"timestamp": "2020-01-01", "mode": 0o040755},
        "/resources/fonts/wordzq.fnt": {"timestamp": "date", "mode": 0o100644, "contents": "not a font"},
    }) + ")", await_promise=True)
    browser.navigate(ctx.server.url("index.html?screen=main"))
    browser.wait_for("window.zintrelPage && zintrelPage.running", what="the game on odd records")
    check(browser.evaluate("zintrelPage.readFile('/resources/fonts/wordzq.fnt')") == asset,
          "a stored record replaced a packaged asset")
    check(settings_in_page(browser) == kept, "the record with a number for its time was not restored")
    toggle_sound(browser)
    browser.wait_for("zintrelPage.persistence.done >= 1", timeout=30, what="a save after the odd records")
    check(browser.evaluate("zintrelPage.persistence.failed") == 0, "a save failed after the odd records")
    keys = sorted(stored(browser))
    check("/resources/fonts/wordzq.fnt" not in keys, f"the record outside /data stays in the store: {keys}")

    # No IndexedDB at all, and IndexedDB that refuses: the game runs in
    # memory and says so once.
    for name, script in (("no IndexedDB", "Object.defineProperty(window, 'indexedDB', { value: undefined });"),
                         ("blocked storage", "IDBFactory.prototype.open = function () { throw new DOMException("
                                             "'denied', 'SecurityError'); };")):
        added = browser.call("Page.addScriptToEvaluateOnNewDocument", source=script)["identifier"]
        start_game(ctx, browser, {"screen": "main"})
        toggle_sound(browser)
        browser.wait_for("zintrelPage.persistence.failed >= 2", timeout=30, what=f"{name}: the failed save")
        check(browser.evaluate("document.getElementById('message').hidden"), f"{name}: a message over the game")
        told = [n for n in browser.evaluate("notices") if "cannot be kept" in n]
        check(len(told) == 1, f"{name}: told {len(told)} times")
        wait_frame(browser, state(browser)["frame"] + 10)
        browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=added)
    no_console_errors(browser)
    print("full, missing and blocked storage: the game goes on in memory, says so once and keeps the "
          "progress once it can; odd records neither break the saves nor replace an asset")


def case_two_tabs(ctx, browser):
    # One writer at a time: a second tab asks; to play there, the first
    # hands over with its progress saved and writes no more.
    player_saves(ctx, browser)
    first = settings_in_page(browser)
    other = browser.new_tab(ctx.server.url("index.html?screen=main"))
    try:
        other.desktop()
        text = other.wait_for("!document.getElementById('message').hidden && "
                              "document.getElementById('message-text').textContent", what="the second tab's question")
        check("open in another tab" in text and not other.evaluate("zintrelPage.running"),
              f"the second tab: {text!r}")
        other.evaluate("document.getElementById('play-here').click()")
        other.wait_for("zintrelPage.running", what="the second tab's game")
        browser.wait_for("zintrelPage.handedOver", what="the first tab to hand over")
        check(settings_in_page(other) == first, "the second tab did not get the first tab's progress")
        other.evaluate("zintrelPage.withdrawOffer()")
        toggle_sound(other)
        other.wait_for("zintrelPage.persistence.done >= 1", what="the second tab's save")
        second = stored(other)["/data/settings.json"]
        check(second != first, "the second tab's sound setting was not stored")
        done = browser.evaluate("zintrelPage.persistence.done")
        browser.evaluate("Module.zintrelPersist()")
        browser.pump(1.0)
        check(browser.evaluate("zintrelPage.persistence.done") == done, "the first tab still writes")
        check(stored(other)["/data/settings.json"] == second, "the second tab's progress was overwritten")
        no_console_errors(other)
    finally:
        other.close()
    no_console_errors(browser)
    print("a second tab asks, takes the game over with its progress, and the first tab writes no more")


# -- the screen --------------------------------------------------------------

RECTS = ("(() => { const r = (id) => { const b = document.getElementById(id).getBoundingClientRect();"
         " return [b.left, b.top, b.width, b.height]; };"
         " return { canvas: r('canvas'), offer: r('offer'), stage: r('stage'),"
         " offerShown: !document.getElementById('offer').hidden,"
         " buffer: [document.getElementById('canvas').width, document.getElementById('canvas').height] }; })()")


def case_offer(ctx, browser):
    # The full-screen offer has a bar of its own: the game's picture is
    # below it, and it goes once the game has been touched and let go.
    browser.phone(PHONE_W, PHONE_H, PHONE_SCALE)
    browser.navigate(ctx.server.url("index.html?screen=main"))
    browser.wait_for("window.zintrelPage && zintrelPage.running", what="the game")
    r = browser.evaluate(RECTS)
    if not r["offerShown"]:
        print("this browser offers no full screen: nothing to check")
        return
    offer_bottom = r["offer"][1] + r["offer"][3]
    check(r["canvas"][1] >= offer_bottom, f"the offer covers the game: {r}")
    tap(browser, PHONE_W / 2, PHONE_H / 2)
    browser.wait_for("document.getElementById('offer').hidden", timeout=10, what="the offer to go")
    r = browser.evaluate(RECTS)
    check(r["canvas"] == r["stage"], f"the game does not fill the stage once the offer went: {r}")
    no_console_errors(browser)
    print("the full-screen offer covers none of the game and goes after the first touch")


def case_safe_area(ctx, browser):
    # A notch and a home bar: the game's picture fills the safe area, at
    # device pixels; the rest is the page's background.
    insets = {"top": 0, "left": 47, "right": 47, "bottom": 21}
    browser.phone(PHONE_W, PHONE_H, PHONE_SCALE)
    browser.call("Emulation.setSafeAreaInsetsOverride", insets=insets)
    start_game(ctx, browser, {"screen": "main"})
    wait_frame(browser, 5)
    r = browser.evaluate(RECTS)
    want = [insets["left"], insets["top"], PHONE_W - insets["left"] - insets["right"],
            PHONE_H - insets["top"] - insets["bottom"]]
    check(all(abs(a - b) < 0.5 for a, b in zip(r["canvas"], want)), f"the canvas is at {r['canvas']}, not {want}")
    check(all(abs(b - round(w * PHONE_SCALE)) <= 1 for b, w in zip(r["buffer"], want[2:])),
          f"the drawing buffer is {r['buffer']} for {want[2:]} points")
    no_console_errors(browser)
    print(f"the game fills the safe area: {r['canvas']} of {PHONE_W} x {PHONE_H}")


def case_share(ctx, browser):
    # On a phone with the Web Share API, TWEET shares the text of the
    # desktop's share link through it, and opens no page.
    browser.phone(PHONE_W, PHONE_H, PHONE_SCALE)
    start_game(ctx, browser, {"screen": "gameover"})
    browser.evaluate("window.shared = []; window.opened = [];"
                     " window.open = (url) => { opened.push(url); return {}; };"
                     " Object.defineProperty(navigator, 'share', { configurable: true,"
                     " value: (data) => { shared.push(data); return Promise.resolve(); } })")
    wait_frame(browser, 45)
    tap(browser, 401 / 800 * PHONE_W, (DESIGN_H - 154) / DESIGN_H * PHONE_H)
    shared = browser.wait_for("shared.length && shared", timeout=10, what="the share")
    check(len(shared) == 1 and shared[0].get("text", "").startswith("My Score is "), f"shared {shared}")
    check(browser.evaluate("opened.length") == 0, "a share page opened as well")
    no_console_errors(browser)
    print(f"TWEET shares through the Web Share API: {shared[0]['text']!r}")


# -- the web app --------------------------------------------------------------

CACHED = """(async () => {
  const names = await caches.keys();
  const kept = [];
  for (const name of names) kept.push([name, (await (await caches.open(name)).keys()).length]);
  return { kept, controlled: !!navigator.serviceWorker.controller };
})()"""


def case_offline(ctx, browser):
    # Installable; after the first visit the game starts with no server; a
    # new build is taken on the next visit after it is deployed, and the
    # older build's cache goes.
    site = os.path.join(ctx.work, "site")
    shutil.copytree(ctx.web, site, ignore=shutil.ignore_patterns("CMakeFiles", "third_party", "*.a", "tests",
                                                                 "Testing", "*.ninja", ".ninja*", "*.cmake"))
    server = Server(site)
    port = server.port
    try:
        browser.phone(PHONE_W, PHONE_H, PHONE_SCALE)
        browser.navigate(server.url("index.html"))
        browser.wait_for("window.zintrelPage && zintrelPage.running", what="the first visit")
        # The loading bar counted the program's download and the assets'.
        counted = browser.evaluate("zintrelPage.downloads")
        sizes = [os.path.getsize(os.path.join(site, f)) for f in ("zintrel.wasm", "zintrel.data")]
        check([counted["program"][0], counted["assets"][0]] == sizes, f"the loading bar counted {counted}, "
              f"the downloads are {sizes} bytes")
        with open(os.path.join(site, "service_worker.js"), encoding="utf-8") as f:
            files = f.read().split("const kFiles = [", 1)[1].split("]", 1)[0].count("'") // 2
        deadline = time.time() + 60
        while True:
            kept = browser.evaluate(CACHED, await_promise=True)
            if kept["controlled"] and len(kept["kept"]) == 1 and kept["kept"][0][1] >= files:
                break
            check(time.time() < deadline, f"the build was not kept: {kept}")
            browser.pump(0.2)
        errors = browser.call("Page.getInstallabilityErrors")["installabilityErrors"]
        check(not errors, f"not installable: {errors}")
    finally:
        server.close()

    # No server: a reload starts the game.
    started = time.time()
    browser.call("Page.reload")
    browser.wait_for("window.zintrelPage && zintrelPage.running", timeout=60, what="the game offline")
    offline = time.time() - started

    # A new build deployed: this visit still plays the old one, the next
    # takes the new one and drops the old cache.
    old_cache = kept["kept"][0][0]
    with open(os.path.join(site, "page.css"), "a", encoding="utf-8") as f:
        f.write("/* the next build */\n")
    with open(os.path.join(site, "service_worker.js"), encoding="utf-8") as f:
        worker = f.read()
    with open(os.path.join(site, "service_worker.js"), "w", encoding="utf-8") as f:
        f.write(worker.replace("const kVersion = '", "const kVersion = 'next-"))
    server = Server(site, port=port)
    try:
        browser.call("Page.reload")
        browser.wait_for("window.zintrelPage && zintrelPage.running", what="the visit after the deployment")
        deadline = time.time() + 60
        while not browser.evaluate("navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))",
                                   await_promise=True):
            check(time.time() < deadline, "the new build's worker did not install")
            browser.pump(0.2)
        browser.call("Page.reload")
        # Chromium may hold the activation until the old worker has been
        # idle for a while (up to about 30 s here).
        deadline = time.time() + 90
        while True:
            names = [n for n, _ in browser.evaluate(CACHED, await_promise=True)["kept"]]
            if names and old_cache not in names:
                break
            workers = browser.evaluate("navigator.serviceWorker.getRegistration().then((r) => [r.active && "
                                       "r.active.state, r.waiting && r.waiting.state])", await_promise=True)
            check(time.time() < deadline, f"the new build was not taken: caches {names}, workers {workers}")
            browser.pump(0.2)
        css = browser.evaluate("fetch('page.css').then((r) => r.text())", await_promise=True)
        check("the next build" in css, "the new build's page.css was not served")
        browser.wait_for("window.zintrelPage && zintrelPage.running", what="the game of the new build")
    finally:
        server.close()
    no_console_errors(browser)
    print(f"installable; offline reload to a running game in {offline:.2f} s; a new build is taken on the "
          f"next visit and the old cache goes")


CASES = {"rotate": case_rotate, "arguments": case_arguments, "bot_profile": case_bot_profile,
         "storage": case_storage, "two_tabs": case_two_tabs, "offer": case_offer, "safe_area": case_safe_area,
         "offline": case_offline, "share": case_share}
