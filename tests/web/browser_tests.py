"""The browser build in a real browser (headless Chromium over the DevTools
protocol). One case per run:

  browser_tests.py CASE --web BUILD_WEB --native ZINTREL --scripts DIR --golden DIR --work DIR

Cases: traces, screens, touch, two_thumbs, settings, audio, platform, keys, replays, no_webgl, and those of
the phone app (phone_cases.py): rotate, arguments, bot_profile, storage, two_tabs, offer, safe_area,
offline, share. Every case also fails on an error in the page's console."""

import argparse
import base64
import collections
import json
import os
import shutil
import subprocess
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, Server, TestFailure, check, fresh_dir  # noqa: E402
from page_helpers import (DESIGN_H, DESIGN_W, no_console_errors, run_native, run_page, start_game,  # noqa: E402
                          state, wait_frame)
import phone_cases  # noqa: E402
import png  # noqa: E402
SOURCE_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


# -- cases -----------------------------------------------------------------

def case_traces(ctx, browser):
    cases = [
        ("round.script", {"screen": "gameplay"}),
        ("bot_round.script", {"screen": "gameplay", "seed": "4", "autoplay-misses": "1"}),
        ("bot_round.script", {"screen": "gameplay", "seed": "4", "autoplay-misses": "1", "autoplay-style": "human"}),
        ("from_splash.script", {}),
        ("bad.script", {}),
    ]
    browser.desktop()
    for script, options in cases:
        code, native_trace, native_error = run_native(ctx, script, options)
        title, text = run_page(ctx, browser, script, options)
        if code == 0:
            check(title == "zintrel: done", f"{script}: title {title!r}")
            check(native_trace, f"{script}: the native trace is empty")
            if text != native_trace:
                with open(os.path.join(ctx.work, script + ".browser.trace"), "w", encoding="utf-8") as f:
                    f.write(text)
                raise TestFailure(f"{script}: the browser's trace differs from the native one "
                                  f"(both in {ctx.work})")
            # Each line also went to the console.
            first = native_trace.split("\n", 1)[0]
            check(first in browser.console_lines(), f"{script}: the trace did not reach the console")
        else:
            check(title == "zintrel: error", f"{script}: title {title!r} for a script the runner refuses")
            check(text.strip() == native_error.strip(),
                  f"{script}: error text {text!r}, the runner says {native_error!r}")
        print(f"{script}: {'same trace' if code == 0 else 'same error'} "
              f"({len(native_trace.splitlines()) if code == 0 else 0} lines)")
    no_console_errors(browser)


def case_screens(ctx, browser):
    # The WebGL renderer against the desktop's software renderer, same frame.
    cases = [
        ("shot_menu.script", "menu.png", {"screen": "main", "seed": "3"}),
        ("shot_round.script", "round.png", {"screen": "gameplay", "seed": "2"}),
        ("shot_gameover.script", "gameover.png", {"screen": "gameover", "seed": "3"}),
    ]
    browser.desktop()
    for script, shot, options in cases:
        code, _, err = run_native(ctx, script, options, trace=False)
        check(code == 0, f"{script}: the native runner failed: {err}")
        with open(os.path.join(ctx.work, shot), "rb") as f:
            native = png.read_png(f.read())
        title, text = run_page(ctx, browser, script, options)
        check(title == "zintrel: done", f"{script}: {title}: {text}")
        data = browser.evaluate(f"zintrelPage.readFile('/run/{shot}')")
        check(data, f"{script}: the page wrote no {shot}")
        raw = base64.b64decode(data)
        with open(os.path.join(ctx.work, "browser-" + shot), "wb") as f:
            f.write(raw)
        mean, off = png.compare(png.read_png(raw), native)
        print(f"{shot}: mean difference {mean:.2f} of 255, {off * 100:.2f}% of the pixels off")
        # Edges and sampling differ a little (the software renderer samples
        # nearest); a missing layer, a wrong blend or a wrong frame is far
        # more than this.
        check(mean < 4.0 and off < 0.02, f"{shot}: the browser's picture differs from the native one "
                                         f"(mean {mean:.2f}, {off * 100:.2f}% off; both in {ctx.work})")
    no_console_errors(browser)


def shown_types(browser):
    """The types of the nodes that are shown (they and all their parents
    visible), from the page's node-tree dump."""
    nodes = json.loads(browser.evaluate("Module.ccall('zintrel_debug_tree', 'string', [], [])"))
    shown, chain = [], []
    for node in nodes:
        del chain[node["depth"]:]
        chain.append(node["visible"])
        if all(chain):
            shown.append(node["type"])
    return shown


def pair_dealt(browser):
    shown = shown_types(browser)
    return "SlideLayer" in shown and "TapLayer" in shown


def case_touch(ctx, browser):
    # A phone held sideways; a round with two thumbs, one in each column,
    # down at once: the slider dragged down on the left while the right
    # column is tapped. Each success plays the zap: two zaps for the first
    # pair show that both thumbs counted.
    width, height = 844, 390
    # Held upright first: the page asks to turn the phone.
    browser.phone(height, width, scale=2)
    start_game(ctx, browser, {"screen": "main"})
    check(browser.wait_for("!document.getElementById('rotate').hidden", timeout=10, what="the rotate prompt"),
          "no rotate prompt")
    browser.phone(width, height, scale=2)
    start_game(ctx, browser, {"screen": "gameplay", "seed": "2"})
    check(browser.evaluate("document.getElementById('rotate').hidden"), "the rotate prompt shows in landscape")

    def point(x, y, finger):
        return {"x": x / DESIGN_W * width, "y": (DESIGN_H - y) / DESIGN_H * height, "id": finger,
                "radiusX": 4, "radiusY": 4, "force": 1}

    def touch(kind, points):
        # A touchEnd names the points that lift; an empty one lifts all.
        browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
        browser.pump(0.02)

    zaps = "Module.zintrelAudioState().effects.filter((p) => p.endsWith('zap.mp3')).length"
    # The first pair lives 1.1 s from when it is dealt: its columns show.
    # (Frame counts are no clock here: the page steps by real time.)
    deadline = time.time() + 60
    while not pair_dealt(browser):
        check(time.time() < deadline, "the first pair was not dealt")
        browser.pump(0.02)
    check(state(browser)["screen"] == "Scene_Gameplay", "the round is not on the screen")
    right = point(674, 153, 2)
    touch("touchStart", [point(115, 270, 1), right])
    for y in (182, 93):
        touch("touchMove", [point(118, y, 1), right])
    touch("touchEnd", [right])
    touch("touchMove", [point(112, 5, 1)])
    touch("touchEnd", [])
    browser.wait_for(f"{zaps} >= 2", timeout=10, what="both columns' successes")
    check(state(browser)["screen"] == "Scene_Gameplay", "the round ended")
    with open(os.path.join(ctx.work, "phone-round.png"), "wb") as f:
        f.write(browser.screenshot())
    # No more thumbs: the next targets run out and the game is over; the
    # score is saved.
    browser.wait_for("zintrelPage.state().screen === 'Scene_GameOver'", timeout=60, what="the game over")
    browser.wait_for("(() => { const t = zintrelPage.readFile('/data/settings.json');"
                     " return t && atob(t).includes('hscore'); })()", timeout=30, what="the saved best score")
    no_console_errors(browser)
    print("two thumbs at once played the round; the best score was saved")


# What the two-thumb player sees in one look: the screen, the frame, the
# columns, and the zaps played. The page keeps only the latest effects:
# while the round's first one, its start sound, is still in the list, the
# list holds the whole round.
LOOK = ("(() => { const s = zintrelPage.state();"
        " s.columns = JSON.parse(Module.ccall('zintrel_debug_columns', 'string', [], []));"
        " const e = Module.zintrelAudioState().effects;"
        " s.zaps = e.filter((p) => p.endsWith('zap.mp3')).length;"
        " s.whole = e.length > 0 && e[0].endsWith('gamestart.mp3');"
        " return s; })()")
# Each finger that goes down or moves, with the frames the game had run
# when it came: touches that come with the same count reach the game in
# one frame.
TOUCH_LOG = ("window.touchLog = []; for (const type of ['touchstart', 'touchmove'])"
             " window.addEventListener(type, (e) => { for (const t of e.changedTouches)"
             " touchLog.push([type, t.identifier, zintrelPage.state().frame]); }, true); 0")
PLAY_SECONDS = 20.0
REACTION = (0.15, 0.30)  # seconds from seeing a target to landing on it
# Targets that show within this many game frames of each other are
# answered together (a column's next target comes a frame or two after the
# other's: a flick takes that long to get there). Frames, not seconds: on a
# loaded machine the frames get longer, their count does not.
TOGETHER_FRAMES = 4
MOVE_EVERY = 1 / 60      # a touch screen reports moves at 60 Hz
SETTLE_FRAMES = 3        # frames after an answer reached the game by which its target has gone


def case_two_thumbs(ctx, browser):
    # A player with two thumbs and human timing, through real touch events
    # on a phone held sideways. It looks at the columns every 10 ms and
    # answers each new target 150-300 ms after it showed: a tap target with
    # a touch near it, lifted 30-80 ms later; a slider with a flick: down on
    # the knob and the first move right after it, then a move every 1/60 s
    # to a little past the end the arrow points at, then up. Targets that
    # show at about the same time are answered together: both thumbs land
    # back to back, in one game frame, in either order. For 20 s of play the
    # round must go on, and every answer must count (its target goes and
    # the zap plays).
    width, height = 844, 390
    rng = random.Random(11)
    browser.phone(width, height, scale=2)
    start_game(ctx, browser, {"screen": "gameplay", "seed": "5"})
    browser.evaluate(TOUCH_LOG)

    def point(x, y, finger):
        x, y = min(max(x, 1), DESIGN_W - 1), min(max(y, 1), DESIGN_H - 1)
        return {"x": x / DESIGN_W * width, "y": (DESIGN_H - y) / DESIGN_H * height, "id": finger,
                "radiusX": 4, "radiusY": 4, "force": 1}

    def touch(kind, points):
        # Sent as a touch screen reports it, without waiting for the page: a
        # call that waits for its answer lasts a rendering frame (about
        # 16 ms), so two thumbs sent that way would reach the game in two
        # frames about half the time. touchStart names the fingers that go
        # down, touchMove those that move, touchEnd those that lift; the
        # others stay as they are.
        return browser.send("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def gesture(column):
        """Where an answer goes down, and its later touches: (seconds after
        the down, kind, design point)."""
        if column["kind"] == "tap":
            x = column["targetX"] + rng.uniform(-15, 15)
            x = min(max(x, column["x"] + 12), column["x"] + column["width"] - 12)
            at = (x, column["targetY"] + rng.uniform(-15, 15))
            return at, [(rng.uniform(0.03, 0.08), "touchEnd", at)]
        x0, y0 = column["knobX"] + rng.uniform(-8, 8), column["knobY"] + rng.uniform(-8, 8)
        x1 = x0 + rng.uniform(-10, 10)
        y1 = column["trackTop"] + 10 if column["arrowUp"] else column["trackBottom"] - 10
        steps = rng.randint(4, 6)
        path = [(i * MOVE_EVERY, "touchMove", (x0 + (x1 - x0) * (i + 1) / steps, y0 + (y1 - y0) * (i + 1) / steps))
                for i in range(steps)]
        return (x0, y0), path + [(steps * MOVE_EVERY, "touchEnd", (x1, y1))]

    def finger(target):
        return 1 if target["side"] == "left" else 2

    answers = []    # every answer, in order
    targets = {}    # column id -> the target it shows
    down = {}       # finger -> its answer while it is down
    timeline = []   # (time, kind, finger, design point, answer): touches to come
    landed = collections.Counter()      # pairs by order
    one_frame = collections.Counter()   # of those, the ones that reached the game in one frame
    turn = {"mixed": False, "same": False}
    last = {"frame": 0, "zaps": 0}

    def settle(target, result):
        a = target["answer"]
        if a and a["result"] is None:
            a["result"] = result

    def new_target(column, now):
        side = "left" if column["x"] + column["width"] / 2 < DESIGN_W / 2 else "right"
        t = {"kind": column["kind"], "side": side, "seen": now, "arrowUp": column.get("arrowUp"), "column": column,
             "frame": last["frame"], "answer": None, "partner": None}
        for other in targets.values():
            if (other["answer"] is None and other["partner"] is None and other["side"] != side
                    and last["frame"] - other["frame"] <= TOGETHER_FRAMES):
                # One landing for both, the earlier target's reaction within
                # the range where the frames allow.
                gap = now - other["seen"]
                t["due"] = other["due"] = now + rng.uniform(REACTION[0], max(REACTION[0], REACTION[1] - gap))
                t["partner"], other["partner"] = other, t
                break
        else:
            t["due"] = now + rng.uniform(*REACTION)
        return t

    def see(s, now):
        # Three frames or more since the last look: a tap target may have
        # gone and come back unseen.
        blind = s["frame"] - last["frame"] >= 3
        last["frame"] = s["frame"]
        shown = {c["id"]: c for c in s["columns"]}
        for cid in list(targets):
            if cid not in shown:
                settle(targets.pop(cid), "cut by a swap")
        for cid, c in shown.items():
            t = targets.get(cid)
            if t is not None:
                t["column"] = c
            if not c["targetShown"]:
                if t is not None:
                    settle(targets.pop(cid), "counted")
                continue
            if t is not None:
                a = t["answer"]
                if c["kind"] == "slide" and c["arrowUp"] != t["arrowUp"]:
                    settle(t, "counted")  # the next target asks for the other way
                elif blind and c["kind"] == "tap" and a and a["result"] is None:
                    settle(t, "not seen")
                else:
                    if a and a["result"] is None and a["settle"] is not None and s["frame"] >= a["settle"]:
                        settle(t, "did not count")
                    continue
            targets[cid] = new_target(c, now)
        for a in answers:
            # A flick has reached the game once its lift has.
            if a["result"] is None and a["settle"] is None and a["lift"] and browser.answered(a["lift"]):
                a["settle"] = s["frame"] + SETTLE_FRAMES
        if s["whole"]:
            counted = sum(a["result"] == "counted" for a in answers)
            loose = sum(a["result"] in ("cut by a swap", "not seen") for a in answers)
            check(counted <= s["zaps"] <= counted + loose,
                  f"{s['zaps']} zaps for {counted} answers that counted ({loose} cut by a swap or not seen)")
            last["zaps"] = s["zaps"]

    def land(group, s, now):
        label = "alone"
        if len(group) == 2:
            if group[0]["kind"] != group[1]["kind"]:
                turn["mixed"] = not turn["mixed"]
                lead = "tap" if turn["mixed"] else "slide"
                group.sort(key=lambda t: t["kind"] != lead)
                label = "tap first" if lead == "tap" else "slider first"
            else:
                turn["same"] = not turn["same"]
                lead = "left" if turn["same"] else "right"
                group.sort(key=lambda t: t["side"] != lead)
                label = f"two {'taps' if group[0]['kind'] == 'tap' else 'sliders'}, {lead} first"
        # Whatever was sent before has reached the page.
        browser.wait_answers()
        browser.evaluate("touchLog.length = 0")
        started = time.time()
        sent = []
        for t in group:
            at, rest = gesture(t["column"])
            sent.append(touch("touchStart", [point(*at, finger(t))]))
            if rest[0][1] == "touchMove":
                sent.append(touch("touchMove", [point(*rest[0][2], finger(t))]))
                rest = rest[1:]
            a = {"n": len(answers) + 1, "kind": t["kind"], "side": t["side"], "reaction": started - t["seen"],
                 "landing": label, "at": started - start, "result": None, "settle": None, "lift": None}
            timeline.extend((started + dt, kind, finger(t), p, a) for dt, kind, p in rest)
            t["answer"] = a
            down[finger(t)] = a
            answers.append(a)
        browser.wait_answers(sent)
        log = browser.evaluate("touchLog.splice(0)")
        together = len(log) == len(sent) and len({entry[2] for entry in log}) == 1
        for t in group:
            own = {entry[2] for entry in log if entry[1] == finger(t)}
            # A flick's first move in the frame of its down; a pair in one frame.
            t["answer"]["one frame"] = len(own) == 1
            t["answer"]["together"] = together
            if t["kind"] == "tap":
                t["answer"]["settle"] = max(own | {s["frame"]}) + SETTLE_FRAMES
        if len(group) == 2:
            landed[label] += 1
            one_frame[label] += together

    def answer_due(s, now):
        for t in list(targets.values()):
            if t["answer"] is not None or t["due"] > now:
                continue
            group = [t]
            p = t["partner"]
            if p is not None and p["answer"] is None and any(p is x for x in targets.values()):
                group.append(p)
            if not any(finger(x) in down for x in group):
                land(group, s, now)

    def run_touches(now):
        due = sorted((e for e in timeline if e[0] <= now), key=lambda e: e[0])
        if not due:
            return
        timeline[:] = [e for e in timeline if e[0] > now]
        # Moves that are due together are one event, as a browser sends them.
        moves = {f: p for _, kind, f, p, _ in due if kind == "touchMove"}
        if moves:
            touch("touchMove", [point(*p, f) for f, p in moves.items()])
        for _, kind, f, p, a in due:
            if kind == "touchEnd":
                a["lift"] = touch("touchEnd", [point(*p, f)])
                del down[f]

    def describe(a):
        kind = "tap" if a["kind"] == "tap" else "slider"
        text = f"#{a['n']} {kind} ({a['side']}) at {a['at']:.2f} s, {a['landing']}"
        if a["landing"] != "alone":
            text += ", both in one frame" if a["together"] else ", in two frames"
        if a["kind"] == "slide":
            text += ", first move with the down" if a["one frame"] else ", first move a frame later"
        return text + f", reaction {a['reaction'] * 1000:.0f} ms"

    # The first pair is dealt.
    deadline = time.time() + 60
    while sum(c["targetShown"] for c in browser.evaluate(LOOK)["columns"]) < 2:
        check(time.time() < deadline, "the first pair was not dealt")
        time.sleep(0.01)
    start = time.time()
    # One second more than the play time: a miss shows as the game-over
    # screen 0.5 s after it. Then the answers made are seen through.
    end = start + PLAY_SECONDS + 1.0
    lost = None
    next_look = start
    while True:
        now = time.time()
        run_touches(now)
        if now >= next_look:
            next_look = now + 0.01
            s = browser.evaluate(LOOK)
            if s["screen"] != "Scene_Gameplay":
                lost = now - start
                break
            see(s, now)
            if now >= end and (all(a["result"] is not None for a in answers) or now >= end + 2.0):
                break
            answer_due(s, now)
        wait = min([next_look] + [e[0] for e in timeline]) - time.time()
        if wait > 0:
            time.sleep(wait)
    if down:
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    browser.wait_answers()

    missed = [a for a in answers if a["result"] == "did not count"]
    results = collections.Counter(a["result"] or "pending" for a in answers)
    flicks = [a for a in answers if a["kind"] == "slide"]
    reactions = [a["reaction"] * 1000 for a in answers] or [0]
    print(f"{len(answers)} answers ({len(answers) - len(flicks)} taps, {len(flicks)} flicks): "
          + ", ".join(f"{n} {r}" for r, n in results.items())
          + f"; the zaps agree up to {last['zaps']}; reactions {min(reactions):.0f}-{max(reactions):.0f} ms")
    print("both thumbs at once (in one frame): "
          + ", ".join(f"{k} {landed[k]} ({one_frame[k]})" for k in sorted(landed)))
    print(f"flicks with the first move in the frame of the down: {sum(a['one frame'] for a in flicks)} "
          f"of {len(flicks)}")
    if lost is not None:
        on_screen = [f"{'tap' if t['kind'] == 'tap' else 'slider'} ({t['side']}) shown for "
                     f"{lost + start - t['seen']:.2f} s, " + (f"answer #{t['answer']['n']}" if t["answer"] else
                                                                "not answered") for t in targets.values()]
        raise TestFailure(f"the round was lost about {lost - 0.5:.2f} s into the play (the game-over screen came "
                          f"0.5 s later); answers that did not count: "
                          + ("; ".join(map(describe, missed)) or "none")
                          + "; targets on screen: " + ("; ".join(on_screen) or "none"))
    check(not missed, "answers that did not count: " + "; ".join(map(describe, missed)))
    check(len(answers) >= 30, f"only {len(answers)} answers in {PLAY_SECONDS:.0f} s")
    check(one_frame["tap first"] and one_frame["slider first"],
          f"a tap and a flick did not land in one frame in both orders: {dict(one_frame)}")
    check(any(a["one frame"] for a in flicks), "no flick had its first move in the frame of its down")
    no_console_errors(browser)
    print(f"two thumbs with human timing kept the round going for {PLAY_SECONDS:.0f} s")


def settings_text(browser):
    data = browser.evaluate("zintrelPage.readFile('/data/settings.json')")
    return base64.b64decode(data).decode("utf-8", "replace") if data else None


def click(browser, x, y):
    # The mouse is one finger; design points to the 800 x 480 page.
    at = {"x": x, "y": DESIGN_H - y, "button": "left", "clickCount": 1}
    browser.call("Input.dispatchMouseEvent", type="mousePressed", **at)
    browser.pump(0.1)
    browser.call("Input.dispatchMouseEvent", type="mouseReleased", **at)


def case_settings(ctx, browser):
    # The menu's sound toggle (a mouse click) stores the sound setting and
    # flushes it.
    browser.desktop()
    start_game(ctx, browser, {"screen": "main"})
    wait_frame(browser, 40)
    click(browser, 68, 56)
    browser.wait_for("zintrelPage.persistence.done >= 1 && (() => { const t = zintrelPage.readFile("
                     "'/data/settings.json'); return t && atob(t).includes('sound'); })()",
                     timeout=60, what="the saved sound setting")
    saved = settings_text(browser)

    # A reload: the menu stores nothing at first, so what it finds was kept.
    browser.navigate(ctx.server.url("index.html?screen=main"))
    browser.wait_for("window.zintrelPage && zintrelPage.running", what="the game after a reload")
    check(settings_text(browser) == saved, "a reload lost the saved settings")
    no_console_errors(browser)

    # The browser killed outright once the save was through.
    browser.kill()
    again = Browser(ctx.profile)
    try:
        again.desktop()
        start_game(ctx, again, {"screen": "main"})
        check(settings_text(again) == saved, "the settings did not survive a kill of the browser")

        # A damaged store: the game starts from defaults and says so.
        again.evaluate("Module.FS.writeFile('/data/settings.json', '{\"broken'); zintrelPage.persistence.done")
        done = again.evaluate("zintrelPage.persistence.done")
        again.evaluate("Module.zintrelPersist()")
        again.wait_for(f"zintrelPage.persistence.done > {done}", what="the damaged file to be saved")
        again.navigate(ctx.server.url("index.html?screen=main"))
        again.wait_for("window.zintrelPage && zintrelPage.running", what="the game on a damaged store")
        toast = again.wait_for("!document.getElementById('toast').hidden && "
                               "document.getElementById('toast').textContent", what="the notice")
        check("could not be read" in toast, f"notice {toast!r}")
        names = again.evaluate("Module.FS.readdir('/data')")
        check(any(n.startswith("settings.json") and n != "settings.json" for n in names),
              f"the damaged file was not kept aside: {names}")
        no_console_errors(again)
    finally:
        again.close()
    print("settings survive a reload and a killed browser; a damaged store starts afresh with a notice")


def case_audio(ctx, browser):
    browser.phone()
    start_game(ctx, browser, {"screen": "gameplay", "seed": "2"})
    wait_frame(browser, 10)
    before = browser.evaluate("Module.zintrelAudioState()")
    check(before["context"] == "none", f"sound started before any touch: {before}")
    point = {"x": 422, "y": 40, "id": 1}
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    browser.wait_for("Module.zintrelAudioState().context === 'running' && Module.zintrelAudioState().music",
                     timeout=30, what="the music after the first touch")
    # Gapless: the music loops on its length to the sample (sixteenth-note
    # steps at the description's tempo), whatever silence the decoder left
    # at its ends.
    loop = browser.evaluate("Module.zintrelAudioState().loop")
    name = os.path.basename(loop["path"])[:-len(".mp3")]
    description = {}
    with open(os.path.join(SOURCE_ROOT, "resources", "sounds", name + ".txt")) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 2 and parts[0] in ("tempo", "steps"):
                description[parts[0]] = float(parts[1])
    seconds = description["steps"] / 4 * 60 / description["tempo"]
    samples = (loop["end"] - loop["start"]) * loop["rate"]
    check(abs(samples - seconds * loop["rate"]) < 1.5,
          f"{name} loops on {samples:.1f} samples, not {seconds} s ({loop})")
    no_console_errors(browser)
    print(f"sound starts with the first touch; {name} loops on {samples:.0f} samples")


def case_platform(ctx, browser):
    # The page's platform side opens the real addresses: a link button of the
    # menu, the game-over screen's Twitter share (the public share page where
    # the browser has no Web Share API). Escape and the browser's back
    # gesture are the back key.
    browser.desktop()
    record = ("window.opened = []; window.open = (url) => { window.opened.push(url); return {}; };"
              "Object.defineProperty(navigator, 'share', { value: undefined, configurable: true });")
    start_game(ctx, browser, {"screen": "main"})
    browser.evaluate(record)
    wait_frame(browser, 40)
    click(browser, 500, 27)  # more games
    opened = browser.wait_for("window.opened.length && window.opened", timeout=10, what="the more-games page")
    check(opened == ["https://example.com/more-games"], f"opened {opened}")
    # The back key on the first menu ends the game; the page says so.
    browser.call("Input.dispatchKeyEvent", type="keyDown", key="Escape", code="Escape", windowsVirtualKeyCode=27)
    browser.call("Input.dispatchKeyEvent", type="keyUp", key="Escape", code="Escape", windowsVirtualKeyCode=27)
    browser.wait_for("!zintrelPage.running && !document.getElementById('message').hidden", timeout=20,
                     what="the end after Escape")

    start_game(ctx, browser, {"screen": "gameover"})
    browser.evaluate(record)
    wait_frame(browser, 45)
    click(browser, 401, 154)  # tweet
    opened = browser.wait_for("window.opened.length && window.opened", timeout=10, what="the Twitter share")
    check(len(opened) == 1 and opened[0].startswith("https://twitter.com/intent/tweet?text=My%20Score%20is%20"),
          f"opened {opened}")
    # The back gesture: game over goes to the menu, and the page stays.
    page = browser.evaluate("location.href")
    browser.evaluate("history.back()")
    browser.wait_for("zintrelPage.state().screen === 'Scene_Main'", timeout=20, what="the menu after going back")
    check(browser.evaluate("location.href") == page, "the back gesture left the page")
    no_console_errors(browser)
    print("links and shares open their public addresses; Escape and the back gesture are the back key")


def press(browser, key, code, keycode):
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode)
        browser.pump(0.05)


def case_keys(ctx, browser):
    # The menu at rest draws nothing: its frames run, the canvas keeps the
    # last picture. Then the desktop's key mapping works in the page: on the
    # menu Return presses the first focus, PLAY, and the round starts, which
    # draws every frame.
    browser.desktop()
    start_game(ctx, browser, {"screen": "main"})
    wait_frame(browser, 90)
    rest = state(browser)
    wait_frame(browser, rest["frame"] + 30)
    later = state(browser)
    drawn = later["framesPresented"] - rest["framesPresented"]
    left_out = later["framesSkipped"] - rest["framesSkipped"]
    check(drawn == 0 and left_out >= 30, f"the menu at rest drew {drawn} frames and left out {left_out}")
    press(browser, "Enter", "Enter", 13)
    browser.wait_for("zintrelPage.state().screen === 'Scene_Gameplay'", timeout=20, what="the round after Return")
    start = state(browser)
    wait_frame(browser, start["frame"] + 30)
    played = state(browser)["framesPresented"] - start["framesPresented"]
    check(played >= 25, f"the round drew {played} of 30 frames")
    no_console_errors(browser)
    print(f"the menu at rest draws no frame ({left_out} left out); Return on the menu starts the round, "
          f"which draws {played} of 30 frames")


def set_hidden(browser, hidden):
    """The page hidden or shown as a switch of tabs would do it."""
    state = "hidden" if hidden else "visible"
    browser.evaluate("Object.defineProperty(document, 'hidden', { value: %s, configurable: true });"
                     "Object.defineProperty(document, 'visibilityState', { value: '%s', configurable: true });"
                     "document.dispatchEvent(new Event('visibilitychange')); 0" % ("true" if hidden else "false", state))


def case_pause(ctx, browser):
    # A round the page's hiding paused stays paused when the page shows
    # again, behind a quiet notice, until the player presses something; that
    # press only resumes.
    browser.desktop()
    start_game(ctx, browser, {"screen": "gameplay"})
    wait_frame(browser, 20)
    set_hidden(browser, True)
    away = state(browser)["frame"]
    browser.pump(0.5)
    check(state(browser)["frame"] == away, "frames ran while the page was hidden")
    set_hidden(browser, False)
    check(not browser.evaluate("document.getElementById('paused').hidden"), "no pause notice after coming back")
    browser.pump(1.0)
    still = state(browser)
    check(still["frame"] == away and still["screen"] == "Scene_Gameplay",
          f"the round ran on after coming back: frame {still['frame']} of {away}, {still['screen']}")
    press(browser, "j", "KeyJ", 74)
    browser.wait_for("document.getElementById('paused').hidden", timeout=10, what="the notice to go")
    wait_frame(browser, away + 15)
    no_console_errors(browser)
    print(f"hidden at frame {away}, the round waited behind the notice until a key, then ran on")


def case_no_webgl(ctx, browser):
    # A browser without WebGL gets a clear message, not a blank page.
    browser.close()
    bare = Browser(ctx.profile + "-bare", ctx.chromium, ["--disable-webgl", "--disable-3d-apis"])
    try:
        bare.desktop()
        bare.navigate(ctx.server.url("index.html"))
        text = bare.wait_for("!document.getElementById('message').hidden && "
                             "document.getElementById('message-text').textContent", timeout=30,
                             what="the message")
        check("WebGL" in text, f"message {text!r}")
        no_console_errors(bare)
    finally:
        bare.close()
    print("without WebGL the page says so")


def replay_state(browser):
    return json.loads(browser.evaluate("Module.ccall('zintrel_replay_state', 'string', [], [])"))


def case_replays(ctx, browser):
    # The bot plays a round in the page, at the browser's own frame times (with
    # a profile of its own, in memory); the round is offered on the game-over
    # screen, its link holding the replay file.
    browser.desktop()
    start_game(ctx, browser, {"screen": "gameplay", "seed": "3", "autoplay-misses": "1"})
    browser.wait_for("JSON.parse(Module.ccall('zintrel_replay_state', 'string', [], [])).offer",
                     timeout=180, what="the round to end and be offered")
    link = browser.evaluate("Module.ccall('zintrel_replay_last', 'string', [], [])")
    kept = base64.urlsafe_b64decode(link + "=" * (-len(link) % 4))
    check(kept[:4] == b"ZRPL" and kept[5] == 2, "the kept file is not a replay recorded by the browser")
    path = os.path.join(ctx.work, "browser-round.zrp")
    with open(path, "wb") as f:
        f.write(kept)

    # Recorded in the browser, verified natively.
    done = subprocess.run([ctx.native, "--verify-replay", path], capture_output=True, text=True, timeout=120)
    check(done.returncode == 0 and "verified" in done.stdout,
          f"the native program did not verify the browser's round ({done.returncode}): {done.stdout}{done.stderr}")

    # Watch again: the bar's first button; the player's settings stay as they were.
    saved = settings_text(browser)
    browser.wait_for("!!document.querySelector('#replay-bar:not([hidden]) button')", what="the page's replay bar")
    browser.evaluate("document.querySelector('#replay-bar button').click()")
    browser.wait_for("JSON.parse(Module.ccall('zintrel_replay_state', 'string', [], [])).watching",
                     what="the round to be watched")
    browser.wait_for("!JSON.parse(Module.ccall('zintrel_replay_state', 'string', [], [])).watching && "
                     "zintrelPage.state().screen === 'Scene_Main'", timeout=180, what="the menu after watching")
    check(settings_text(browser) == saved, "watching the round changed the player's settings")

    # A page opened on the link plays the round alone and then ends.
    browser.navigate(ctx.server.url(f"index.html#replay={link}"))
    browser.wait_for("window.zintrelPage && zintrelPage.running", timeout=120, what="the game on the link")
    check(replay_state(browser)["watching"], "the page did not play the linked round")
    check("replay=" not in browser.evaluate("location.href"), "the link stayed in the address")
    browser.wait_for("!document.getElementById('message').hidden", timeout=180, what="the end of the linked round")
    check(settings_text(browser) == saved, "the linked round changed the player's settings")
    no_console_errors(browser)
    print(f"a round recorded in the browser ({len(kept)} bytes) verifies natively, replays and opens from its link")


CASES = {"traces": case_traces, "no_webgl": case_no_webgl, "pause": case_pause, "platform": case_platform, "keys": case_keys, "screens": case_screens, "touch": case_touch,
         "two_thumbs": case_two_thumbs,
         "settings": case_settings, "audio": case_audio, "replays": case_replays, **phone_cases.CASES}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--web", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--scripts", required=True)
    parser.add_argument("--golden", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--chromium", default="chromium")
    ctx = parser.parse_args()
    ctx.native = os.path.abspath(ctx.native)
    ctx.work = fresh_dir(os.path.abspath(os.path.join(ctx.work, ctx.case)))
    for folder in (ctx.scripts, ctx.golden):
        for name in os.listdir(folder):
            if name.endswith(".script"):
                shutil.copy(os.path.join(folder, name), ctx.work)
    check(os.path.exists(os.path.join(ctx.web, "index.html")), f"no browser build in {ctx.web}")
    ctx.server = Server(ctx.web, {"/scripts/": ctx.work})
    ctx.profile = os.path.join(ctx.work, "profile")
    browser = Browser(ctx.profile, ctx.chromium)
    started = time.time()
    try:
        CASES[ctx.case](ctx, browser)
    except TestFailure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        browser.close()
        ctx.server.close()
    print(f"{ctx.case}: passed in {time.time() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
