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
    const name = decodeURIComponent(new URL(scriptUrl, location.href).pathname.split('/').pop() || 'script');
    const FS = Module.FS;
    FS.mkdirTree('/run');
    const scriptPath = `/run/${name}`;
    const tracePath = '/run/trace.jsonl';
    FS.writeFile(scriptPath, text);
    stderr.length = 0;
    const code = Module.ccall(
      'zintrel_run_script', 'number',
      ['string', 'string', 'string', 'string', 'string', 'number', 'number'],
      [scriptPath, tracePath, '/resources', params.get('seed') || '', params.get('screen') || '',
        flag('autoplay') ? 1 : 0, flag('autoplay-misses') ? 1 : 0]);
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
      setProgress(1, 1);
      if (scriptUrl) runScript();
      else window.zintrelPage.startGame(Module);
    },
  };

  const program = document.createElement('script');
  program.src = 'zintrel.js';
  program.async = true;
  program.onerror = () => showMessage('The game could not be loaded. Check the connection and reload the page.');
  document.body.appendChild(program);
})();
