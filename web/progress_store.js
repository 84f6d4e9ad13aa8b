// The player's progress in the browser: the folder /data of the program's
// file system, kept in IndexedDB. The store is the layout the page has
// always used (database "/data", version 21, object store "FILE_DATA" with a
// "timestamp" index; one record per path: { timestamp: Date, mode, contents
// for files, a typed array }), read and written here with every failure
// handled:
//
//   zintrelProgress.load(FS)  -> Promise: /data filled from the store
//   zintrelProgress.save(FS)  -> a copy of /data to the store, after the
//                                one under way if there is one
//
// Only records of /data itself are restored, and only well-formed ones;
// anything else in the store is dropped by the next save. When there is no
// IndexedDB, or it refuses, or a save does not finish (a full disk aborts
// the write), the game goes on in memory, the player is told once, and each
// later save tries again: the first that goes through keeps the progress.
(function () {
  'use strict';

  const kDatabase = '/data';
  const kVersion = 21;
  const kStore = 'FILE_DATA';
  const kFolder = '/data';
  // A load or a save that has not finished by then has failed.
  const kTimeoutMs = 8000;
  // The mode bits of a directory and a regular file (S_IFDIR, S_IFREG).
  const kDirectory = 0o040000;
  const kFile = 0o100000;
  const kTypeMask = 0o170000;

  const persistence = {
    // 'store' while IndexedDB keeps the progress, 'memory' when it cannot.
    mode: 'store',
    syncing: false,
    again: false,
    done: 0,
    failed: 0,
    // Said to the player for the trouble under way.
    told: false,
    // The store could not be read at the start: what it holds is the
    // player's, and a later save writes only into an empty store.
    unread: false,
  };
  let db = null;
  let notify = () => {};

  function withTimeout(promise, what) {
    let timer = 0;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${what} did not finish`)), kTimeoutMs);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
  }

  function openDatabase() {
    if (db) return Promise.resolve(db);
    return withTimeout(new Promise((resolve, reject) => {
      const factory = typeof indexedDB === 'object' && indexedDB ? indexedDB : null;
      if (!factory) throw new Error('this browser offers no IndexedDB');
      const request = factory.open(kDatabase, kVersion);
      request.onupgradeneeded = () => {
        const store = request.result.objectStoreNames.contains(kStore)
          ? request.transaction.objectStore(kStore)
          : request.result.createObjectStore(kStore);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = () => {
        db = request.result;
        db.onclose = () => { db = null; };
        db.onversionchange = () => { db.close(); db = null; };
        resolve(db);
      };
      request.onerror = () => reject(request.error || new Error('IndexedDB refused'));
      request.onblocked = () => reject(new Error('IndexedDB is blocked'));
    }), 'opening IndexedDB');
  }

  // A path inside /data, with no empty, "." or ".." step.
  function inFolder(key) {
    if (typeof key !== 'string' || !key.startsWith(`${kFolder}/`)) return false;
    return key.slice(kFolder.length + 1).split('/').every((step) => step && step !== '.' && step !== '..');
  }

  // A record as the page wrote it; its time as a Date, whatever it was
  // stored as. Null for anything else.
  function wellFormed(key, value) {
    if (!inFolder(key) || !value || typeof value !== 'object' || typeof value.mode !== 'number') return null;
    const type = value.mode & kTypeMask;
    // Bytes as any typed array (the earlier pages stored an Int8Array).
    const contents = value.contents;
    if (type === kFile && !(ArrayBuffer.isView(contents) || contents instanceof ArrayBuffer)) return null;
    if (type !== kFile && type !== kDirectory) return null;
    const time = value.timestamp instanceof Date ? value.timestamp : new Date(value.timestamp);
    return { mode: value.mode, time: Number.isFinite(time.getTime()) ? time : new Date(0),
             contents: type !== kFile ? null
               : ArrayBuffer.isView(contents) ? new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength)
                 : new Uint8Array(contents) };
  }

  function readRecords(database) {
    return new Promise((resolve, reject) => {
      const records = [];
      const transaction = database.transaction([kStore], 'readonly');
      const cursor = transaction.objectStore(kStore).openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return;
        records.push([at.key, at.value]);
        at.continue();
      };
      transaction.oncomplete = () => resolve(records);
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error('reading the progress was cut off'));
    });
  }

  function restore(FS, records) {
    const kept = records.map(([key, value]) => [key, wellFormed(key, value)]).filter(([, r]) => r);
    // Folders before the files in them.
    kept.sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
    for (const [path, record] of kept) {
      try {
        if ((record.mode & kTypeMask) === kDirectory) {
          FS.mkdirTree(path);
        } else {
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, record.contents);
        }
        FS.utime(path, record.time.getTime(), record.time.getTime());
      } catch (e) {
        console.warn(`could not restore ${path} of the saved progress: ${e}`);
      }
    }
    return kept.length;
  }

  // Every folder and file under /data, as records.
  function localRecords(FS) {
    const records = new Map();
    const pending = [kFolder];
    while (pending.length) {
      const folder = pending.pop();
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = `${folder}/${name}`;
        const stat = FS.stat(path);
        const timestamp = new Date(stat.mtime);
        if (FS.isDir(stat.mode)) {
          records.set(path, { timestamp, mode: stat.mode });
          pending.push(path);
        } else if (FS.isFile(stat.mode)) {
          records.set(path, { timestamp, mode: stat.mode, contents: FS.readFile(path) });
        }
      }
    }
    return records;
  }

  function writeRecords(database, records) {
    return new Promise((resolve, reject) => {
      const transaction = database.transaction([kStore], 'readwrite');
      const store = transaction.objectStore(kStore);
      const keys = store.getAllKeys();
      keys.onsuccess = () => {
        if (persistence.unread && keys.result.length) {
          // What the store held when it could not be read is the player's.
          transaction.abort();
          return;
        }
        for (const key of keys.result) if (!records.has(key)) store.delete(key);
        for (const [key, record] of records) store.put(record, key);
      };
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error ||
        new Error(persistence.unread ? 'the store holds progress this page could not read' : 'the save was cut off'));
    });
  }

  function trouble(what, e) {
    persistence.failed += 1;
    console.warn(`could not ${what} the progress in the browser: ${e && e.message ? e.message : e}`);
    if (!persistence.told) {
      persistence.told = true;
      notify('Your progress cannot be kept in this browser right now; the game goes on.');
    }
  }

  async function load(FS) {
    FS.mkdirTree(kFolder);
    try {
      const database = await openDatabase();
      const records = await withTimeout(readRecords(database), 'reading the progress');
      restore(FS, records);
      persistence.mode = 'store';
    } catch (e) {
      persistence.mode = 'memory';
      persistence.unread = true;
      trouble('load', e);
    }
  }

  async function writeOnce(FS) {
    try {
      const database = await openDatabase();
      await withTimeout(writeRecords(database, localRecords(FS)), 'saving the progress');
      persistence.done += 1;
      persistence.unread = false;
      if (persistence.mode === 'memory' || persistence.told) {
        notify('Your progress is kept again.');
      }
      persistence.mode = 'store';
      persistence.told = false;
    } catch (e) {
      // The next save opens the database anew.
      if (db) db.close();
      db = null;
      persistence.mode = 'memory';
      trouble('save', e);
    }
  }

  // Saves never overlap; one asked for during another follows it.
  function save(FS) {
    if (persistence.syncing) {
      persistence.again = true;
      return;
    }
    persistence.syncing = true;
    writeOnce(FS).finally(() => {
      persistence.syncing = false;
      if (persistence.again) {
        persistence.again = false;
        save(FS);
      }
    });
  }

  window.zintrelProgress = {
    persistence,
    load,
    save,
    // How the player is told (the page's notice).
    onNotice(fn) { notify = fn; },
    // Whether a save is under way or asked for.
    busy() { return persistence.syncing || persistence.again; },
  };
})();
