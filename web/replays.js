// The page's replay control (docs/replays.md). On the game-over screen a
// small bar offers to watch the round again, to save it as a file and to copy
// a link that opens the page on it (#replay=, the replay file in URL-safe
// Base64); while a round is watched it offers to stop. A page opened on such
// a link hands the file to the game, which plays it with a profile in memory.
(function () {
  'use strict';

  const kLinkedPath = '/run/linked-round.zrp';

  function bytesOfLink(text) {
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The file of a #replay= link, written where the game reads it; its path,
  // or null. The link leaves the address, so that "Play again" plays.
  function linkedReplay(FS, notice) {
    const hash = location.hash;
    if (!hash.startsWith('#replay=')) return null;
    history.replaceState(history.state, '', location.pathname + location.search);
    let bytes;
    try {
      bytes = bytesOfLink(hash.slice('#replay='.length));
    } catch (e) {
      notice('This replay link is damaged; the game starts as always.');
      return null;
    }
    FS.mkdirTree('/run');
    FS.writeFile(kLinkedPath, bytes);
    return kLinkedPath;
  }

  function call(name, type) {
    return Module.ccall(name, type || null, [], []);
  }

  function button(text, onClick) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.addEventListener('click', (e) => {
      e.stopPropagation();
      onClick();
    });
    return b;
  }

  function save(score) {
    const blob = new Blob([bytesOfLink(call('zintrel_replay_last', 'string'))], { type: 'application/octet-stream' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = `zintrel-round-${score}.zrp`;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  async function copyLink(notice) {
    const link = `${location.origin}${location.pathname}${location.search}#replay=${call('zintrel_replay_last', 'string')}`;
    try {
      await navigator.clipboard.writeText(link);
      notice('Link copied: whoever opens it watches this round.');
    } catch (e) {
      window.prompt('The link to this round:', link);
    }
  }

  // Shows the bar while the game offers a round or plays one.
  function start(notice) {
    const bar = document.createElement('div');
    bar.id = 'replay-bar';
    bar.hidden = true;
    document.body.appendChild(bar);
    let shown = '';
    let score = 0;
    const watch = button('Watch again', () => call('zintrel_replay_watch_last'));
    const keep = button('Save replay', () => save(score));
    const link = button('Copy link', () => copyLink(notice));
    const stop = button('Stop replay', () => call('zintrel_replay_stop'));
    setInterval(() => {
      const state = JSON.parse(call('zintrel_replay_state', 'string'));
      score = state.score;
      const want = state.watching ? 'watching' : state.offer ? 'offer' : '';
      if (want === shown) return;
      shown = want;
      bar.replaceChildren(...(want === 'watching' ? [stop] : want === 'offer' ? [watch, keep, link] : []));
      bar.hidden = want === '';
    }, 250);
  }

  window.zintrelReplays = { linkedReplay, start };
})();
