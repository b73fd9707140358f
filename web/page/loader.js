// The page around the game: checks for WebGL 2, shows loading progress, mounts the data
// directory from the browser's IndexedDB before the game's main() runs, copies it back after
// every durable write the game makes (the game calls Module.kickriderPersist), and says so
// once when the browser cannot keep it. Then it loads kickrider.js, Emscripten's output.
'use strict';

(function () {
  const DATA_DIR = '/data';
  const $ = (id) => document.getElementById(id);

  function problem(text) {
    $('status').classList.remove('shown');
    $('problem-text').textContent = text;
    $('problem').classList.add('shown');
    console.error('kickrider: ' + text);
  }

  // A context is needed only to ask; it is released again at once.
  function hasWebGL2() {
    try {
      const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return false;
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }

  // The store: 'loading' until IndexedDB has been read, then 'kept' or 'unavailable'.
  // pending is true while a copy to IndexedDB is under way or queued.
  const storage = { state: 'loading', pending: false, saves: 0, error: '' };

  function storageUnavailable(err) {
    if (storage.state === 'unavailable') return;
    storage.state = 'unavailable';
    storage.pending = false;
    storage.error = String(err && err.message ? err.message : err);
    const note = $('storage');
    note.textContent = 'This browser is not keeping data for this page (private mode, or no space left), ' +
                       "so your progress can't be kept: it is lost when the page closes. Tap to close.";
    note.classList.add('shown');
    note.addEventListener('click', () => note.classList.remove('shown'), { once: true });
    console.warn('kickrider: progress cannot be kept: ' + storage.error);
  }

  // One copy at a time; writes made meanwhile are taken by one more copy when it ends.
  let copying = false;
  let again = false;
  function persist() {
    if (storage.state !== 'kept') return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    storage.pending = true;
    Module.FS.syncfs(false, (err) => {
      copying = false;
      if (err) {
        storageUnavailable(err);
        return;
      }
      if (again) {
        again = false;
        persist();
        return;
      }
      storage.pending = false;
      storage.saves += 1;
    });
  }

  // Emscripten's IndexedDB file system stops the whole program when there is no IndexedDB,
  // so its absence (or a getter that throws, as some private modes have) is found out here.
  function indexedDBMissing() {
    try {
      return typeof indexedDB === 'undefined' || !indexedDB ? 'this browser offers no IndexedDB' : null;
    } catch (err) {
      return err;
    }
  }

  function mountData() {
    const FS = Module.FS;
    FS.mkdir(DATA_DIR);
    const missing = indexedDBMissing();
    if (missing) {
      // The directory stays in memory: the game plays, and forgets at the end.
      storageUnavailable(missing);
      return;
    }
    FS.mount(FS.filesystems.IDBFS, {}, DATA_DIR);
    Module.addRunDependency('kickrider-data');
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      Module.removeRunDependency('kickrider-data');
    };
    try {
      FS.syncfs(true, (err) => {
        if (err) storageUnavailable(err);
        else storage.state = 'kept';
        finish();
      });
    } catch (err) {
      // Reading IndexedDB can throw outright where it is switched off.
      storageUnavailable(err);
      finish();
    }
  }

  // Drawn pixels per CSS pixel (web/pixel_ratio.lib.js hands it to SDL). A phone's screen has
  // two or three device pixels to each CSS pixel, and drawing every one costs four to nine
  // times the fill of one pixel each; capped, the picture stays sharp at a phone's distance
  // and the frame rate playable. "?scale=N" in the address sets another cap (0.5 to 4).
  const MAX_PIXEL_RATIO = 1.5;
  const askedScale = Number(new URLSearchParams(location.search).get('scale'));
  const pixelRatioCap = askedScale >= 0.5 && askedScale <= 4 ? askedScale : MAX_PIXEL_RATIO;
  const pixelRatio = () => Math.min(window.devicePixelRatio || 1, pixelRatioCap);

  // The game's log lines ("[12:00:01.123] warning ..."), each at its level in the console.
  function logLine(line) {
    const level = (/^\[[^\]]*\] (\w+)/.exec(line) || [])[1];
    (level === 'error' ? console.error : level === 'warning' ? console.warn : console.log)(line);
  }

  const bar = document.querySelector('#bar div');
  window.Module = {
    canvas: $('canvas'),
    preRun: [mountData],
    kickriderStorage: storage,
    kickriderPersist: persist,
    kickriderProblem: problem,
    kickriderPixelRatio: pixelRatio,
    printErr: logLine,
    setStatus(text) {
      // Emscripten reports downloads as "Downloading data... (got/total)".
      const m = text && text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) bar.style.width = Math.round((100 * m[1]) / m[2]) + '%';
      if (text) $('status-text').textContent = text.replace(/\s*\(.*\)$/, '…');
    },
    onRuntimeInitialized() {
      $('status').classList.remove('shown');
    },
    onAbort(what) {
      problem('The game stopped on an error: ' + what);
    },
  };

  if (!hasWebGL2()) {
    problem('This browser gives the page no WebGL 2, which the game needs to draw. ' +
            'Try an up-to-date browser, with hardware acceleration turned on.');
    return;
  }
  const script = document.createElement('script');
  script.src = 'kickrider.js';
  script.onerror = () => problem('The game could not be downloaded (kickrider.js).');
  document.body.appendChild(script);
})();
