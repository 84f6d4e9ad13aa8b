// Web Audio for WebAudioPlayer (emscripten JS library). Sound files are read
// from the packaged file system and decoded by the browser, once per file.
//
// Browsers keep an AudioContext silent until a user gesture; the context is
// made on the first pointer, touch or key event, and only then does anything
// sound. Music asked for before that starts then; effects are dropped.
mergeInto(LibraryManager.library, {
  $ZenAudio: {
    ctx: null,
    master: null,
    buffers: {},      // path -> Promise<{buffer, loopStart, loopEnd}>
    music: null,      // {path, loop, source, gain, started, offset, paused}
    musicVolume: 1,
    effects: null,    // Set of sounding effect sources (made in zen_audio_init)
    suspended: false,
    // The MP3 encoder's gapless information (the LAME tag in the Xing/Info
    // frame): encoder delay and padding, and the frame count. Decoders that
    // do not trim them leave silence at both ends, which a loop would play.
    gapless: function (bytes) {
      const at = (s, i) => s.split('').every((c, k) => bytes[i + k] === c.charCodeAt(0));
      for (let i = 0; i + 160 < bytes.length && i < 4096; ++i) {
        if (!(bytes[i] === 0xff && (bytes[i + 1] & 0xe0) === 0xe0)) continue;
        const version = (bytes[i + 1] >> 3) & 3;           // 3: MPEG 1
        const mono = (bytes[i + 3] >> 6) === 3;
        const side = version === 3 ? (mono ? 17 : 32) : (mono ? 9 : 17);
        const x = i + 4 + side;
        if (!(at('Xing', x) || at('Info', x))) return null;
        const flags = (bytes[x + 4] << 24) | (bytes[x + 5] << 16) | (bytes[x + 6] << 8) | bytes[x + 7];
        let p = x + 8;
        let frames = 0;
        if (flags & 1) { frames = (bytes[p] << 24) | (bytes[p + 1] << 16) | (bytes[p + 2] << 8) | bytes[p + 3]; p += 4; }
        if (flags & 2) p += 4;
        if (flags & 4) p += 100;
        if (flags & 8) p += 4;
        if (!frames || !at('LAME', p) && !at('Lavc', p) && !at('Lavf', p)) return null;
        const delay = (bytes[p + 21] << 4) | (bytes[p + 22] >> 4);
        const padding = ((bytes[p + 22] & 0x0f) << 8) | bytes[p + 23];
        const perFrame = version === 3 ? 1152 : 576;
        return { delay, padding, samples: frames * perFrame - delay - padding };
      }
      return null;
    },
    load: function (path) {
      if (ZenAudio.buffers[path]) return ZenAudio.buffers[path];
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        console.warn(`cannot load sound "${path}"`);
        return (ZenAudio.buffers[path] = Promise.resolve(null));
      }
      const info = ZenAudio.gapless(bytes);
      const copy = bytes.slice().buffer;
      ZenAudio.buffers[path] = new Promise((resolve) => {
        ZenAudio.ctx.decodeAudioData(copy, (buffer) => {
          let loopStart = 0;
          let loopEnd = buffer.duration;
          if (info && info.samples > 0) {
            const rate = buffer.sampleRate;
            // Already trimmed by the decoder: the buffer is the sound.
            if (Math.abs(buffer.length - info.samples) > 2) {
              const skip = Math.min(info.delay + 529, Math.max(0, buffer.length - info.samples));
              loopStart = skip / rate;
              loopEnd = (skip + info.samples) / rate;
            } else {
              loopEnd = info.samples / rate;
            }
          }
          resolve({ buffer, loopStart, loopEnd });
        }, () => {
          console.warn(`cannot decode sound "${path}"`);
          resolve(null);
        });
      });
      return ZenAudio.buffers[path];
    },
    // A user gesture: from the first one on the page may sound. Browsers
    // count only some events as a gesture (on phones the end of a touch, not
    // its start), so every candidate tries again until the context runs.
    unlock: function () {
      if (!ZenAudio.ctx) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        ZenAudio.ctx = new Context();
        ZenAudio.master = ZenAudio.ctx.createGain();
        ZenAudio.master.connect(ZenAudio.ctx.destination);
        const m = ZenAudio.music;
        if (m && !m.paused) ZenAudio.startMusic(m);
      }
      if (ZenAudio.suspended) ZenAudio.ctx.suspend();
      else if (ZenAudio.ctx.state === 'suspended') ZenAudio.ctx.resume().catch(() => {});
    },
    startMusic: function (m) {
      if (!ZenAudio.ctx) return;
      ZenAudio.load(m.path).then((sound) => {
        if (!sound || ZenAudio.music !== m || m.paused || m.source) return;
        const source = ZenAudio.ctx.createBufferSource();
        source.buffer = sound.buffer;
        const gain = ZenAudio.ctx.createGain();
        gain.gain.value = ZenAudio.musicVolume;
        source.connect(gain);
        gain.connect(ZenAudio.master);
        const length = sound.loopEnd - sound.loopStart;
        if (m.loop) {
          source.loop = true;
          source.loopStart = sound.loopStart;
          source.loopEnd = sound.loopEnd;
        }
        const offset = sound.loopStart + (length > 0 ? m.offset % length : 0);
        if (m.loop) source.start(0, offset);
        else source.start(0, offset, Math.max(0, sound.loopEnd - offset));
        m.source = source;
        m.gain = gain;
        m.startedAt = ZenAudio.ctx.currentTime - (offset - sound.loopStart);
        m.length = length;
      });
    },
    stopSource: function (m) {
      if (!m || !m.source) return;
      try { m.source.stop(); } catch (e) { /* not started yet */ }
      m.source.disconnect();
      m.source = null;
    },
  },

  zen_audio_init__deps: ['$ZenAudio'],
  zen_audio_init: function () {
    // Objects of a library's state are made here: the library itself is
    // copied into the program as text.
    ZenAudio.effects = new Set();
    ZenAudio.buffers = {};
    ZenAudio.played = [];  // every effect asked for, heard or not
    // What the page's tests look at.
    Module.zintrelAudioState = () => ({
      context: ZenAudio.ctx ? ZenAudio.ctx.state : 'none',
      music: !!(ZenAudio.music && ZenAudio.music.source),
      // The playing music's loop, in seconds of its buffer.
      loop: ZenAudio.music && ZenAudio.music.source
        ? { start: ZenAudio.music.source.loopStart, end: ZenAudio.music.source.loopEnd,
            rate: ZenAudio.music.source.buffer.sampleRate, path: ZenAudio.music.path }
        : null,
      effects: ZenAudio.played.slice(),
    });
    const unlock = () => ZenAudio.unlock();
    for (const type of ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown', 'click']) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    }
  },
  zen_audio_preload__deps: ['$ZenAudio'],
  zen_audio_preload: function (path) {
    if (ZenAudio.ctx) ZenAudio.load(UTF8ToString(path));
  },
  zen_audio_play_music__deps: ['$ZenAudio'],
  zen_audio_play_music: function (path, loop, volume) {
    ZenAudio.stopSource(ZenAudio.music);
    ZenAudio.musicVolume = volume;
    ZenAudio.music = { path: UTF8ToString(path), loop: !!loop, source: null, offset: 0, paused: false };
    ZenAudio.startMusic(ZenAudio.music);
  },
  zen_audio_stop_music__deps: ['$ZenAudio'],
  zen_audio_stop_music: function (release) {
    const m = ZenAudio.music;
    ZenAudio.stopSource(m);
    if (m && release) delete ZenAudio.buffers[m.path];
    ZenAudio.music = null;
  },
  zen_audio_pause_music__deps: ['$ZenAudio'],
  zen_audio_pause_music: function () {
    const m = ZenAudio.music;
    if (!m || m.paused) return;
    if (m.source && ZenAudio.ctx) m.offset = ZenAudio.ctx.currentTime - m.startedAt;
    ZenAudio.stopSource(m);
    m.paused = true;
  },
  zen_audio_resume_music__deps: ['$ZenAudio'],
  zen_audio_resume_music: function () {
    const m = ZenAudio.music;
    if (!m || !m.paused) return;
    m.paused = false;
    ZenAudio.startMusic(m);
  },
  zen_audio_music_volume__deps: ['$ZenAudio'],
  zen_audio_music_volume: function (volume) {
    ZenAudio.musicVolume = volume;
    const m = ZenAudio.music;
    if (m && m.gain) m.gain.gain.value = volume;
  },
  zen_audio_play_effect__deps: ['$ZenAudio'],
  zen_audio_play_effect: function (path, loop) {
    ZenAudio.played.push(UTF8ToString(path));
    if (ZenAudio.played.length > 64) ZenAudio.played.shift();
    if (!ZenAudio.ctx || ZenAudio.suspended) return;
    ZenAudio.load(UTF8ToString(path)).then((sound) => {
      if (!sound) return;
      const source = ZenAudio.ctx.createBufferSource();
      source.buffer = sound.buffer;
      source.connect(ZenAudio.master);
      if (loop) {
        source.loop = true;
        source.loopStart = sound.loopStart;
        source.loopEnd = sound.loopEnd;
        source.start(0, sound.loopStart);
      } else {
        source.start(0, sound.loopStart, sound.loopEnd - sound.loopStart);
      }
      ZenAudio.effects.add(source);
      source.onended = () => ZenAudio.effects.delete(source);
    });
  },
  zen_audio_stop_effects__deps: ['$ZenAudio'],
  zen_audio_stop_effects: function () {
    for (const source of ZenAudio.effects) {
      try { source.stop(); } catch (e) { /* not started yet */ }
    }
    ZenAudio.effects.clear();
  },
  zen_audio_suspend__deps: ['$ZenAudio'],
  zen_audio_suspend: function (suspended) {
    ZenAudio.suspended = !!suspended;
    if (!ZenAudio.ctx) return;
    if (suspended) ZenAudio.ctx.suspend();
    else ZenAudio.ctx.resume();
  },
});
