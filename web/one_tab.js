// One tab at a time keeps the player's progress: the tab that holds the
// lock (the Web Locks API) is the only one that reads and writes the store.
// A tab opened while another holds it asks the player; to play here, it asks
// the other tab to hand over (a BroadcastChannel message): that tab saves,
// stops its game and lets go, and this one starts with what it saved.
//
//   zintrelOneTab.claim()         -> Promise<boolean>: the lock, if free
//   zintrelOneTab.takeOver()      -> Promise: asks the holder, waits for the lock
//   zintrelOneTab.onHandOver(fn)  -> fn() returns a Promise that ends once saved
//
// Without the Web Locks API every tab claims it (as before there was one).
(function () {
  'use strict';

  const kLock = 'zintrel-progress';
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('zintrel') : null;
  let release = null;  // ends the hold on the lock
  let handOver = () => Promise.resolve();

  function hold(options) {
    return new Promise((resolve) => {
      navigator.locks.request(kLock, options, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        // Held as long as this promise is pending: until the page closes or hands over.
        return new Promise((done) => { release = done; });
      }).catch(() => resolve(false));
    });
  }

  if (channel) {
    channel.onmessage = (event) => {
      if (!event.data || event.data.type !== 'hand-over' || !release) return;
      const done = release;
      release = null;
      Promise.resolve()
        .then(() => handOver())
        .catch((e) => console.warn(`handing the game over: ${e}`))
        .finally(done);
    };
  }

  window.zintrelOneTab = {
    available: !!(navigator.locks && navigator.locks.request),
    claim() {
      return this.available ? hold({ ifAvailable: true }) : Promise.resolve(true);
    },
    takeOver() {
      const got = hold({});
      if (channel) channel.postMessage({ type: 'hand-over' });
      return got;
    },
    onHandOver(fn) { handOver = fn; },
  };
})();
