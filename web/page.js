// The page around the game: feature checks, loading progress, the
// deterministic script mode (?script=URL) and the start of the interactive
// game. The game itself lives in zintrel.js / zintrel.wasm.
(function () {
  'use strict';

  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get('script');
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

  function setProgress(done, total) {
    $('progress').style.width = total > 0 ? `${Math.min(100, (100 * done) / total)}%` : '0';
  }

  // ---- Script mode ------------------------------------------------------

  function finishScript(ok, text) {
    const pre = $('trace');
    pre.textContent = text;
    document.title = ok ? 'zintrel: done' : 'zintrel: error';
  }

  async function runScript() {
    $('loading').hidden = true;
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
    const args = ['--headless', '--script', scriptPath, '--trace', tracePath, '--resources', '/resources'];
    for (const name of ['seed', 'screen', 'autoplay-style']) {
      if (params.has(name)) args.push(`--${name}`, params.get(name));
    }
    for (const name of ['autoplay', 'autoplay-misses']) {
      if (flag(name)) args.push(`--${name}`);
    }
    const started = performance.now();
    const code = Module.ccall('zintrel_run_script', 'number', ['string'], [args.join('\n')]);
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

  // Settings live in /data, an IndexedDB-backed folder: loaded before the
  // game starts, written back whenever the game saved (and when the page is
  // hidden). Writes never overlap; one that is asked for during another
  // follows it.
  const persistence = { syncing: false, again: false, done: 0, failed: 0 };
  function persist() {
    if (persistence.syncing) {
      persistence.again = true;
      return;
    }
    persistence.syncing = true;
    Module.FS.syncfs(false, (err) => {
      persistence.syncing = false;
      if (err) {
        persistence.failed += 1;
        console.warn(`could not save the progress in the browser: ${err}`);
      } else {
        persistence.done += 1;
      }
      if (persistence.again) {
        persistence.again = false;
        persist();
      }
    });
  }

  function gameArgs() {
    const args = ['--data-dir', '/data', '--resources', '/resources'];
    for (const name of ['seed', 'screen', 'autoplay-style']) {
      if (params.has(name)) args.push(`--${name}`, params.get(name));
    }
    for (const name of ['autoplay', 'autoplay-misses']) {
      if (flag(name)) args.push(`--${name}`);
    }
    return args;
  }

  function launch() {
    $('loading').hidden = true;
    stderr.length = 0;
    performance.mark('zintrel-settings-loaded');
    const code = Module.ccall('zintrel_start_game', 'number', ['string'], [gameArgs().join('\n')]);
    performance.mark('zintrel-launched');
    if (code !== 0) {
      showMessage(`Zintrel could not start. ${stderr.join(' ')}`);
      return;
    }
    window.zintrelPage.running = true;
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
    canvas.focus();
  }

  function startGame() {
    const FS = Module.FS;
    FS.mkdirTree('/data');
    FS.mount(FS.filesystems.IDBFS, {}, '/data');
    Module.zintrelPersist = persist;
    FS.syncfs(true, (err) => {
      if (err) {
        console.warn(`could not load the progress saved in the browser: ${err}`);
        notice('Your saved progress could not be loaded; the game starts afresh.');
      }
      launch();
    });
  }

  // Phones held upright are asked to turn. Full screen is offered where the
  // browser allows it, at the start: the offer goes once the game is
  // touched (it would cover part of the screen) or after a few seconds.
  let offerFullscreen = !scriptUrl;
  function fitPage() {
    const portrait = window.matchMedia('(orientation: portrait)').matches;
    const phone = window.matchMedia('(pointer: coarse)').matches;
    $('rotate').hidden = !(portrait && phone) || !!scriptUrl;
    const canFull = document.fullscreenEnabled && !document.fullscreenElement;
    $('fullscreen').hidden = !(canFull && offerFullscreen);
  }
  function withdrawOffer() {
    offerFullscreen = false;
    fitPage();
  }
  canvas.addEventListener('pointerdown', withdrawOffer, { once: true });
  setTimeout(withdrawOffer, 8000);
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

  window.zintrelPage = { startGame, messageBox, notice, persistence, readFile, state, ended, paused, running: false };

  // ---- Start ------------------------------------------------------------

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage('Zintrel needs WebAssembly, which this browser does not offer. ' +
                'Please open the page in a current browser.');
    if (scriptUrl) finishScript(false, 'WebAssembly is missing');
    return;
  }
  if (!scriptUrl && !hasWebGL()) {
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
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) setProgress(Number(m[1]), Number(m[2]));
      $('status').textContent = text ? 'Loading…' : 'Starting…';
    },
    monitorRunDependencies: () => {},
    onAbort: (what) => {
      const text = `Zintrel stopped because of an internal error (${what}). Reloading the page starts it again.`;
      if (scriptUrl) finishScript(false, String(what));
      else showMessage(text);
    },
    onRuntimeInitialized: () => {
      performance.mark('zintrel-runtime-ready');
      setProgress(1, 1);
      if (scriptUrl) runScript();
      else startGame();
    },
  };

  const program = document.createElement('script');
  program.src = 'zintrel.js';
  program.async = true;
  program.onerror = () => showMessage('The game could not be loaded. Check the connection and reload the page.');
  document.body.appendChild(program);
})();
