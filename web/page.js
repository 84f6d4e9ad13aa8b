// The page around the game: feature checks, loading progress, the
// deterministic script mode (?script=URL) and the start of the interactive
// game. The game itself lives in zintrel.js / zintrel.wasm.
(function () {
  'use strict';

  const params = new URLSearchParams(location.search);
  // The script mode is asked for by the parameter, even with no address.
  const scriptUrl = params.has('script') ? params.get('script') : null;
  const scriptMode = scriptUrl !== null;
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const stderr = [];

  function flag(name) {
    const v = params.get(name);
    return v !== null && v !== '0' && v !== 'false';
  }

  function showMessage(text) {
    $('loading').hidden = true;
    $('message-text').textContent = text;
    $('message').hidden = false;
  }

  function hasWebGL() {
    try {
      const probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  // The loading bar: the program's download and the assets' together.
  const downloads = { program: [0, 0], assets: [0, 0] };
  function setProgress(what, done, total) {
    downloads[what] = [done, total];
    const all = downloads.program[1] + downloads.assets[1];
    const got = downloads.program[0] + downloads.assets[0];
    $('progress').style.width = all > 0 ? `${Math.min(100, (100 * got) / all)}%` : '0';
  }

  // The program, fetched with its progress counted and compiled as it
  // arrives.
  function instantiateProgram(imports, receive) {
    fetch('zintrel.wasm', { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      const total = Number(response.headers.get('Content-Length')) || 0;
      let done = 0;
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        async pull(controller) {
          const { value, done: end } = await reader.read();
          if (end) {
            setProgress('program', done, Math.max(done, total));
            controller.close();
            return;
          }
          done += value.length;
          setProgress('program', done, Math.max(done, total));
          controller.enqueue(value);
        },
      });
      return WebAssembly.instantiateStreaming(
        new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
    }).then((made) => receive(made.instance, made.module), (e) => {
      showMessage('The game could not be loaded. Check the connection and reload the page.');
      if (scriptMode) finishScript(false, `the program could not be loaded (${e.message})`);
    });
    return {};
  }

  // Calls one of the program's entry points with a command line: the
  // arguments as a list, each with its length, never joined into one text
  // (web/page_arguments.h).
  function callWithArguments(name, args) {
    const encoder = new TextEncoder();
    const parts = args.map((a) => encoder.encode(a));
    const size = parts.reduce((n, p) => n + p.length, 0);
    const bytes = Module._malloc(Math.max(1, size));
    const lengths = Module._malloc(4 * Math.max(1, parts.length));
    try {
      let at = bytes;
      parts.forEach((p, i) => {
        Module.HEAPU8.set(p, at);
        at += p.length;
        Module.HEAP32[(lengths >> 2) + i] = p.length;
      });
      return Module.ccall(name, 'number', ['number', 'number', 'number'], [bytes, lengths, parts.length]);
    } finally {
      Module._free(bytes);
      Module._free(lengths);
    }
  }

  // The options an address may give, as the runner's command line.
  function addressOptions() {
    const args = [];
    for (const name of ['seed', 'screen', 'autoplay-style']) {
      if (params.has(name)) args.push(`--${name}`, params.get(name));
    }
    for (const name of ['autoplay', 'autoplay-misses']) {
      if (flag(name)) args.push(`--${name}`);
    }
    return args;
  }

  // ---- Script mode ------------------------------------------------------

  function finishScript(ok, text) {
    const pre = $('trace');
    pre.textContent = text;
    document.title = ok ? 'zintrel: done' : 'zintrel: error';
  }

  async function runScript() {
    $('loading').hidden = true;
    if (!scriptUrl) {
      finishScript(false, '"": cannot read the script (the address is empty)');
      return;
    }
    let text;
    try {
      const response = await fetch(scriptUrl, { cache: 'no-store' });
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      text = await response.text();
    } catch (e) {
      finishScript(false, `${scriptUrl}: cannot read the script (${e.message})`);
      return;
    }
    let name = new URL(scriptUrl, location.href).pathname.split('/').pop() || 'script';
    try {
      name = decodeURIComponent(name);
    } catch (e) {
      // Not valid percent-encoding: keep it as written.
    }
    // One file name in /run, whatever the address held.
    name = name.replace(/[/\\]/g, '_').replace(/^\.+$/, 'script');
    const FS = Module.FS;
    FS.mkdirTree('/run');
    FS.chdir('/run');  // where a script's screenshots land
    // By its name, in the current folder: the runner's messages then name
    // the script as the desktop's do for `--script NAME`.
    const scriptPath = name;
    const tracePath = '/run/trace.jsonl';
    FS.writeFile(`/run/${name}`, text);
    stderr.length = 0;
    // The runner's own command line, so that it reads (and refuses) the
    // options exactly as the desktop's runner does.
    const args = ['--headless', '--script', scriptPath, '--trace', tracePath, '--resources', '/resources',
                  ...addressOptions()];
    const started = performance.now();
    const code = callWithArguments('zintrel_run_script', args);
    window.zintrelPage.scriptMillis = performance.now() - started;
    let trace = '';
    try {
      trace = FS.readFile(tracePath, { encoding: 'utf8' });
    } catch (e) {
      // No trace file: the run stopped before it began.
    }
    for (const line of trace.split('\n')) if (line) console.log(line);
    if (code === 0) finishScript(true, trace);
    else finishScript(false, stderr.join('\n') || `the run failed (exit code ${code})`);
  }

  // ---- The game ---------------------------------------------------------

  let noticeTimer = 0;
  function notice(text) {
    const toast = $('toast');
    toast.textContent = text;
    toast.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { toast.hidden = true; }, 3500);
  }

  // The game's message box: modal over the game, closed with OK.
  function messageBox(title, text) {
    const box = document.createElement('div');
    box.className = 'overlay dialog';
    box.setAttribute('role', 'alertdialog');
    const inner = document.createElement('div');
    inner.className = 'box';
    const heading = document.createElement('div');
    heading.className = 'name';
    heading.textContent = title;
    const body = document.createElement('div');
    body.textContent = text;
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', () => box.remove());
    inner.append(heading, body, ok);
    box.append(inner);
    document.body.append(box);
    ok.focus();
  }

  // The settings live in /data, kept in IndexedDB (progress_store.js):
  // loaded before the game starts, written back whenever the game saved
  // (and when the page is hidden). A tab that handed the game over to
  // another writes no more.
  const progress = window.zintrelProgress;
  const persistence = progress.persistence;
  progress.onNotice((text) => notice(text));
  let keepsProgress = false;
  function persist() {
    if (keepsProgress) progress.save(Module.FS);
  }

  // A bot's play (?autoplay=1 and friends) keeps a profile of its own, in
  // memory: its achievements and scores are not the player's.
  const botPlays = flag('autoplay') || flag('autoplay-misses') || params.has('autoplay-style');

  function launch() {
    $('loading').hidden = true;
    stderr.length = 0;
    performance.mark('zintrel-settings-loaded');
    const args = [...(keepsProgress ? ['--data-dir', '/data'] : []), '--resources', '/resources', ...addressOptions()];
    const linked = window.zintrelReplays && window.zintrelReplays.linkedReplay(Module.FS, notice);
    if (linked) args.push('--replay', linked);
    const code = callWithArguments('zintrel_start_game', args);
    performance.mark('zintrel-launched');
    if (code !== 0) {
      showMessage(`Zintrel could not start. ${stderr.join(' ')}`);
      return;
    }
    window.zintrelPage.running = true;
    if (window.zintrelReplays) window.zintrelReplays.start(notice);
    // The browser's back gesture is the game's back key: a history entry of
    // our own absorbs it. It is made on the first touch, click or key:
    // browsers skip entries a page adds before the player has used it.
    const absorbBack = () => {
      window.removeEventListener('pointerdown', absorbBack, true);
      window.removeEventListener('keydown', absorbBack, true);
      history.pushState({ zintrel: true }, '');
    };
    window.addEventListener('pointerdown', absorbBack, true);
    window.addEventListener('keydown', absorbBack, true);
    window.addEventListener('popstate', () => {
      if (!window.zintrelPage.running) return;
      Module.ccall('zintrel_back_key', null, [], []);
      history.pushState({ zintrel: true }, '');
    });
    window.addEventListener('pagehide', () => persist());
    fitPage();
    canvas.focus();
  }

  // The game's progress is this tab's to keep: loaded, then the game.
  async function loadAndLaunch() {
    keepsProgress = true;
    Module.zintrelPersist = persist;
    await progress.load(Module.FS);
    launch();
  }

  // Another tab handed over: the game here stops for good, saved.
  async function handOver() {
    if (window.zintrelPage.running) Module.ccall('zintrel_set_covered', null, ['number'], [1]);
    persist();
    while (progress.busy()) await new Promise((r) => setTimeout(r, 20));
    keepsProgress = false;
    window.zintrelPage.running = false;
    window.zintrelPage.handedOver = true;
    askToPlayHere('Zintrel is now open in another tab, which keeps your progress.', () => {
      sessionStorage.setItem('zintrel-take-over', '1');
      location.reload();
    });
  }

  function askToPlayHere(text, play) {
    const box = $('message-text');
    box.textContent = `${text} `;
    const here = document.createElement('button');
    here.type = 'button';
    here.id = 'play-here';
    here.textContent = 'Play here';
    here.addEventListener('click', play, { once: true });
    box.append(here);
    $('loading').hidden = true;
    $('message').hidden = false;
  }

  async function startGame() {
    if (botPlays) {
      launch();
      return;
    }
    window.zintrelOneTab.onHandOver(handOver);
    const takeOver = sessionStorage.getItem('zintrel-take-over');
    sessionStorage.removeItem('zintrel-take-over');
    if (await window.zintrelOneTab.claim()) {
      await loadAndLaunch();
      return;
    }
    const playHere = async () => {
      $('message-text').textContent = 'Waiting for the other tab to save…';
      await window.zintrelOneTab.takeOver();
      $('message').hidden = true;
      await loadAndLaunch();
    };
    if (takeOver) playHere();
    else askToPlayHere('Zintrel is open in another tab. Go on playing there, or play here: the other tab ' +
                       'stops, and what it saved is kept.', playHere);
  }

  // Phones held upright are asked to turn; while the prompt shows, the game
  // is in the background, as when the page is hidden. Full screen is
  // offered where the browser allows it, at the start, in a bar of its own
  // above the game: it goes after a few seconds or once the game has been
  // touched, when no finger is left on it (the game's picture then grows).
  let offerFullscreen = !scriptMode;
  let covered = false;
  function fitPage() {
    const portrait = window.matchMedia('(orientation: portrait)').matches;
    const phone = window.matchMedia('(pointer: coarse)').matches;
    const turn = portrait && phone && !scriptMode;
    $('rotate').hidden = !turn;
    if (window.zintrelPage && window.zintrelPage.running && turn !== covered) {
      covered = turn;
      Module.ccall('zintrel_set_covered', null, ['number'], [turn ? 1 : 0]);
    }
    const canFull = document.fullscreenEnabled && !document.fullscreenElement;
    $('offer').hidden = !(canFull && offerFullscreen);
  }
  const fingers = new Set();
  let touched = false;
  function withdrawOffer() {
    if (!offerFullscreen || fingers.size) return;
    offerFullscreen = false;
    fitPage();
  }
  canvas.addEventListener('pointerdown', (e) => {
    fingers.add(e.pointerId);
    touched = true;
  });
  for (const type of ['pointerup', 'pointercancel']) {
    window.addEventListener(type, (e) => {
      fingers.delete(e.pointerId);
      if (touched) withdrawOffer();
    });
  }
  let offerTimer = setTimeout(function expire() {
    if (fingers.size) offerTimer = setTimeout(expire, 250);
    else withdrawOffer();
  }, 8000);
  $('fullscreen').addEventListener('click', () => {
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
    }, () => notice('Full screen is not available'));
  });
  window.addEventListener('resize', fitPage);
  document.addEventListener('fullscreenchange', fitPage);
  fitPage();

  // A file of the page's file system as base64 (the tests read screenshots
  // and the settings file through it); null when it is not there.
  function readFile(path) {
    try {
      const bytes = Module.FS.readFile(path);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    } catch (e) {
      return null;
    }
  }

  function state() {
    return JSON.parse(Module.ccall('zintrel_debug_state', 'string', [], []));
  }

  // The game ended itself (the back key on the menu): the desktop closes
  // its window; the page says so and offers a new start.
  function ended() {
    window.zintrelPage.running = false;
    const box = $('message-text');
    box.textContent = 'Thanks for playing. ';
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Play again';
    again.addEventListener('click', () => location.reload());
    box.append(again);
    $('message').hidden = false;
  }

  // The host's pause after the page was hidden: a quiet notice over the
  // standing picture; the first key, touch or click (it reaches the game
  // through the notice) goes on.
  function paused(shown) {
    $('paused').hidden = !shown;
  }

  window.zintrelPage = {
    startGame, messageBox, notice, persistence, readFile, state, ended, paused, running: false, handedOver: false,
    downloads,  // what the loading bar counted: [bytes loaded, bytes in all] of each
    // The tests put the offer away before they touch the game.
    withdrawOffer() {
      clearTimeout(offerTimer);
      fingers.clear();
      withdrawOffer();
    },
  };

  // The service worker keeps the build for play without a connection
  // (service_worker.js). A new build's worker waits while the older one
  // serves this visit; on the next visit the page lets it take over and
  // loads again, before the game has started.
  function keepForOffline() {
    if (scriptMode || !('serviceWorker' in navigator)) return;
    // The registration as the last visit left it (registering again starts
    // a check for a newer build, which this visit does not wait for).
    navigator.serviceWorker.getRegistration().then((last) => {
      const waiting = last && navigator.serviceWorker.controller ? last.waiting : null;
      return navigator.serviceWorker.register('service_worker.js').then(() => {
        if (!waiting) return;
        navigator.serviceWorker.addEventListener('controllerchange', () => {
          if (!window.zintrelPage.running) location.reload();
        }, { once: true });
        waiting.postMessage({ type: 'take-over' });
      });
    }).catch((e) => console.warn(`the game cannot be kept for play without a connection: ${e.message}`));
  }

  // ---- Start ------------------------------------------------------------

  keepForOffline();

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage('Zintrel needs WebAssembly, which this browser does not offer. ' +
                'Please open the page in a current browser.');
    if (scriptMode) finishScript(false, 'WebAssembly is missing');
    return;
  }
  if (!scriptMode && !hasWebGL()) {
    showMessage('Zintrel needs WebGL, which this browser does not offer or has turned off. ' +
                'Please turn on hardware acceleration or open the page in another browser.');
    return;
  }

  window.Module = {
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => {
      stderr.push(line);
      console.warn(line);
    },
    instantiateWasm: instantiateProgram,
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) setProgress('assets', Number(m[1]), Number(m[2]));
      $('status').textContent = text ? 'Loading…' : 'Starting…';
    },
    monitorRunDependencies: () => {},
    onAbort: (what) => {
      const text = `Zintrel stopped because of an internal error (${what}). Reloading the page starts it again.`;
      if (scriptMode) finishScript(false, String(what));
      else showMessage(text);
    },
    onRuntimeInitialized: () => {
      performance.mark('zintrel-runtime-ready');
      if (scriptMode) runScript();
      else startGame();
    },
  };

  const program = document.createElement('script');
  program.src = 'zintrel.js';
  program.async = true;
  program.onerror = () => showMessage('The game could not be loaded. Check the connection and reload the page.');
  document.body.appendChild(program);
})();
