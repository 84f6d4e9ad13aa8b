"""Headless Chromium driven over the DevTools protocol, and a loopback web
server for the browser build. Run with Debian's python3 (python3-websocket)."""

import base64
import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import threading
import time
import urllib.request

import websocket

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-dev-shm-usage",
]


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def __init__(self, *args, roots, **kwargs):
        self.roots = roots
        super().__init__(*args, directory=roots["/"], **kwargs)

    def translate_path(self, path):
        clean = path.split("?", 1)[0].split("#", 1)[0]
        for prefix, root in self.roots.items():
            if prefix != "/" and clean.startswith(prefix):
                rest = clean[len(prefix):].lstrip("/")
                full = os.path.realpath(os.path.join(root, rest))
                if full.startswith(os.path.realpath(root)):
                    return full
                return os.path.join(root, "__outside__")
        return super().translate_path(path)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


class Server:
    """Serves `web_dir` at / and each extra folder at its prefix, on 127.0.0.1."""

    def __init__(self, web_dir, extra=None, port=0):
        roots = {"/": web_dir, **(extra or {})}
        handler = functools.partial(_Handler, roots=roots)
        # A given port: the same origin again, as a server back after a stop.
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path):
        return f"http://127.0.0.1:{self.port}/{path.lstrip('/')}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One Chromium process with one page, on a user-data folder of its own
    (reused across processes to test what the page keeps)."""

    def __init__(self, user_data_dir, chromium="chromium", extra_flags=()):
        self.user_data_dir = user_data_dir
        os.makedirs(user_data_dir, exist_ok=True)
        port_file = os.path.join(user_data_dir, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.log = open(os.path.join(user_data_dir, "chromium.log"), "ab")
        self.proc = subprocess.Popen(
            [chromium, *CHROMIUM_FLAGS, *extra_flags, "--remote-debugging-port=0",
             f"--user-data-dir={user_data_dir}", "about:blank"],
            stdout=self.log, stderr=self.log, start_new_session=True)
        deadline = time.time() + 30
        while not os.path.exists(port_file):
            check(self.proc.poll() is None, "chromium ended at start")
            check(time.time() < deadline, "chromium did not open its DevTools port")
            time.sleep(0.05)
        time.sleep(0.05)
        self.port = int(open(port_file).read().split()[0])
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self._connect(page["webSocketDebuggerUrl"])

    def _connect(self, ws_url):
        self.ws = websocket.create_connection(ws_url, suppress_origin=True, timeout=60)
        self.next_id = 0
        self.unanswered = {}  # id -> method of the calls sent and not yet answered
        self.events = []
        self.call("Runtime.enable")
        self.call("Log.enable")
        self.call("Page.enable")

    # -- protocol ----------------------------------------------------------

    def call(self, method, **params):
        my_id = self.send(method, **params)
        while True:
            message = self._read()
            if message.get("id") == my_id:
                return message.get("result", {})

    def send(self, method, **params):
        """Sends a call without waiting for its answer, as input arrives
        from a device: the next one may follow at once. Returns its id; an
        error in it fails whichever later call reads its answer."""
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        self.unanswered[self.next_id] = method
        return self.next_id

    def answered(self, call_id):
        """Whether the answer to a call sent has been read."""
        return call_id not in self.unanswered

    def wait_answers(self, ids=None):
        """Reads until the calls sent (or these of them) have their answers."""
        while any(i in self.unanswered for i in (list(self.unanswered) if ids is None else ids)):
            self._read()

    def _read(self):
        message = json.loads(self.ws.recv())
        if "id" in message:
            method = self.unanswered.pop(message["id"], None)
            if "error" in message:
                raise TestFailure(f"{method}: {message['error']}")
        elif "method" in message:
            self.events.append(message)
        return message

    def pump(self, seconds):
        """Collects events for a while."""
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        try:
            while time.time() < end:
                try:
                    self._read()
                except websocket.WebSocketTimeoutException:
                    continue
        finally:
            self.ws.settimeout(60)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise TestFailure(f"{expression}: {result['exceptionDetails'].get('text')} "
                              f"{result['exceptionDetails'].get('exception', {}).get('description', '')}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60, what=None):
        deadline = time.time() + timeout
        while True:
            # Right after a navigation the old or an empty document may
            # answer: an error counts as not yet.
            try:
                value = self.evaluate(expression)
                error = None
            except TestFailure as failure:
                value, error = None, failure
            if value:
                return value
            if time.time() > deadline:
                raise TestFailure(f"timed out waiting for {what or expression}" + (f" ({error})" if error else ""))
            self.pump(0.05)

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def phone(self, width=844, height=390, scale=3):
        """A phone held sideways (upright when it is taller than wide), with touch."""
        upright = height > width
        orientation = {"type": "portraitPrimary", "angle": 0} if upright else {"type": "landscapePrimary", "angle": 90}
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=True, screenOrientation=orientation)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def desktop(self, width=800, height=480):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def screenshot(self):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return base64.b64decode(data)

    def console_errors(self):
        errors = []
        for e in self.events:
            m, p = e["method"], e.get("params", {})
            if m == "Runtime.exceptionThrown":
                errors.append(p["exceptionDetails"].get("exception", {}).get("description")
                              or p["exceptionDetails"].get("text"))
            elif m == "Runtime.consoleAPICalled" and p.get("type") in ("error", "assert"):
                errors.append(" ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", [])))
            elif m == "Log.entryAdded" and p["entry"].get("level") == "error":
                errors.append(p["entry"].get("text"))
        return errors

    def console_lines(self):
        return [" ".join(str(a.get("value", "")) for a in e["params"].get("args", []))
                for e in self.events
                if e["method"] == "Runtime.consoleAPICalled" and e["params"].get("type") == "log"]

    def new_tab(self, url):
        """A second page of the same browser (and profile), at `url`."""
        target = self.call("Target.createTarget", url=url)["targetId"]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))
        page = next(t for t in targets if t.get("id") == target)
        return Tab(page["webSocketDebuggerUrl"])

    # -- end ---------------------------------------------------------------

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        self.kill(signal.SIGTERM)

    def kill(self, sig=signal.SIGKILL):
        """Ends the whole process group (the browser and its helpers)."""
        try:
            self.ws.close()
        except Exception:
            pass
        if self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, sig)
            except ProcessLookupError:
                pass
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait(10)
        self.log.close()


def fresh_dir(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


class Tab(Browser):
    """Another page of a running browser: the same calls, on its own
    connection; closing it leaves the browser running."""

    def __init__(self, ws_url):  # pylint: disable=super-init-not-called
        self._connect(ws_url)

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass

    def kill(self, sig=None):
        self.close()

