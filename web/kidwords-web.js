// KidWords in the browser: what the page adds around the WebAssembly program.
// Loaded before kidwords.js, which it adds to the page: it defines the Module
// that program reads.
//
// - The learner's store: every entry is read from IndexedDB before the
//   program starts; each write is its own strict-durability transaction
//   (localStorage where IndexedDB cannot be opened).
// - Phone behaviour: the back gesture acts as the back key, sound starts at
//   the first tap, links open in a new tab, share uses the Web Share API or
//   the clipboard, quitting shows a goodbye screen.
// - window.kidwords.command(line): the automation protocol, answered with the
//   same JSON text as the headless program (as a Promise).
var Module = (window.Module = window.Module || {});

(function () {
  'use strict';

  var kw = (window.kidwords = window.kidwords || {});
  var resolveReady;
  var resolveFirstFrame;
  var resolveWords;
  kw.ready = new Promise(function (r) { resolveReady = r; });
  kw.wordsReady = new Promise(function (r) { resolveWords = r; });
  kw.firstFrame = new Promise(function (r) { resolveFirstFrame = r; });
  kw.firstFrameMs = null;
  kw.quitted = false;
  kw.errors = [];

  var canvas = document.getElementById('canvas');
  var statusBox = document.getElementById('status');

  function setStatus(text) {
    // Only a change: a new text node is a new paint, and the browser would
    // count the same "Loading…" again as the page's largest paint, later.
    if (statusBox && statusBox.textContent !== (text || '')) statusBox.textContent = text || '';
  }

  // --- the learner's store ---------------------------------------------------

  var DB_NAME = 'kidwords';
  var STORE = 'prefs';
  var LS_PREFIX = 'kidwords\u0000';
  var OPEN_TIMEOUT_MS = 5000;

  var prefs = {
    backend: 'memory',
    db: null,
    records: [],      // {s: store, k: key, t: 'i'|'s', v: value}, as loaded
    pending: 0,       // writes handed to the browser and not yet committed
    failures: 0,
    settledWaiters: []
  };

  function noteSettled() {
    if (prefs.pending !== 0) return;
    var waiters = prefs.settledWaiters;
    prefs.settledWaiters = [];
    waiters.forEach(function (w) { w(); });
  }

  function writeFailed(what, error) {
    prefs.failures++;
    var message = 'prefs: ' + what + ' failed: ' + (error && (error.name || error.message) || error);
    kw.errors.push(message);
    console.warn(message);
  }

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      if (!window.indexedDB) { reject(new Error('no IndexedDB')); return; }
      var timer = setTimeout(function () { reject(new Error('IndexedDB did not open in time')); }, OPEN_TIMEOUT_MS);
      var request;
      try {
        request = indexedDB.open(DB_NAME, 1);
      } catch (e) {
        clearTimeout(timer);
        reject(e);
        return;
      }
      request.onupgradeneeded = function () {
        request.result.createObjectStore(STORE, { keyPath: ['s', 'k'] });
      };
      request.onsuccess = function () { clearTimeout(timer); resolve(request.result); };
      request.onerror = function () { clearTimeout(timer); reject(request.error); };
      request.onblocked = function () { clearTimeout(timer); reject(new Error('IndexedDB is blocked')); };
    });
  }

  function readAll(db) {
    return new Promise(function (resolve, reject) {
      var request = db.transaction(STORE, 'readonly').objectStore(STORE).getAll();
      request.onsuccess = function () { resolve(request.result || []); };
      request.onerror = function () { reject(request.error); };
    });
  }

  function readLocalStorage() {
    var out = [];
    for (var i = 0; i < localStorage.length; i++) {
      var name = localStorage.key(i);
      if (name.indexOf(LS_PREFIX) !== 0) continue;
      var parts = name.slice(LS_PREFIX.length).split('\u0000');
      if (parts.length !== 2) continue;
      try {
        var value = JSON.parse(localStorage.getItem(name));
        out.push({ s: parts[0], k: parts[1], t: value.t, v: value.v });
      } catch (e) { /* not ours */ }
    }
    return out;
  }

  function loadPrefs() {
    return openDatabase().then(function (db) {
      prefs.db = db;
      prefs.backend = 'indexeddb';
      // Another tab of the app upgrading the database: let it, and reload.
      db.onversionchange = function () { db.close(); location.reload(); };
      return readAll(db);
    }).catch(function (error) {
      console.warn('prefs: IndexedDB unavailable (' + (error && error.message) + '), using localStorage');
      try {
        localStorage.getItem('probe');
        prefs.backend = 'localstorage';
        return readLocalStorage();
      } catch (e) {
        prefs.backend = 'memory';
        kw.errors.push('prefs: no persistent storage in this browser');
        return [];
      }
    }).then(function (records) {
      prefs.records = records;
      // Ask the browser not to evict the learner's progress under storage pressure.
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
    });
  }

  function idbWrite(what, action) {
    var tx;
    try {
      tx = prefs.db.transaction(STORE, 'readwrite', { durability: 'strict' });
    } catch (e) {
      writeFailed(what, e);
      return;
    }
    prefs.pending++;
    tx.oncomplete = function () { prefs.pending--; noteSettled(); };
    tx.onerror = function () { prefs.pending--; writeFailed(what, tx.error); noteSettled(); };
    tx.onabort = function () {
      // onerror already counted an aborted write.
      if (!tx.error) { prefs.pending--; writeFailed(what, 'aborted'); noteSettled(); }
    };
    action(tx.objectStore(STORE));
  }

  function lsWrite(what, action) {
    try { action(); } catch (e) { writeFailed(what, e); }
  }

  // Called from WebPrefsStore.cpp. Transactions on one object store run in
  // the order they were made, so the last write of a key wins on disk too.
  Module.kidwordsPrefs = {
    entries: function (store) {
      // Only well-formed records: one odd record must not hide the others.
      return prefs.records.filter(function (r) {
        return r && r.s === store && typeof r.k === 'string' &&
          ((r.t === 'i' && Number.isInteger(r.v)) || (r.t === 's' && typeof r.v === 'string'));
      }).map(function (r) { return { k: r.k, t: r.t, v: r.v }; });
    },
    put: function (store, key, kind, value) {
      if (prefs.backend === 'indexeddb') {
        idbWrite('write of ' + key, function (os) { os.put({ s: store, k: key, t: kind, v: value }); });
      } else if (prefs.backend === 'localstorage') {
        lsWrite('write of ' + key, function () {
          localStorage.setItem(LS_PREFIX + store + '\u0000' + key, JSON.stringify({ t: kind, v: value }));
        });
      }
    },
    remove: function (store, key) {
      if (prefs.backend === 'indexeddb') {
        idbWrite('delete of ' + key, function (os) { os.delete([store, key]); });
      } else if (prefs.backend === 'localstorage') {
        lsWrite('delete of ' + key, function () { localStorage.removeItem(LS_PREFIX + store + '\u0000' + key); });
      }
    },
    clear: function (store) {
      if (prefs.backend === 'indexeddb') {
        // Array keys sort after strings, so [store, []] is above every [store, key].
        idbWrite('delete all', function (os) { os.delete(IDBKeyRange.bound([store], [store, []])); });
      } else if (prefs.backend === 'localstorage') {
        lsWrite('delete all', function () {
          readLocalStorage().filter(function (r) { return r.s === store; }).forEach(function (r) {
            localStorage.removeItem(LS_PREFIX + store + '\u0000' + r.k);
          });
        });
      }
    }
  };

  /// Resolves once every write handed to the browser so far is committed.
  kw.prefsSettled = function () {
    return new Promise(function (resolve) {
      if (prefs.pending === 0) resolve(); else prefs.settledWaiters.push(resolve);
    });
  };
  kw.prefsBackend = function () { return prefs.backend; };
  kw.prefsFailures = function () { return prefs.failures; };

  // --- links and sharing -------------------------------------------------------

  var STORE_PAGE = 'https://play.google.com/store/apps/details?id=';

  /// The address a link opens in a browser tab, or null for one a browser must
  /// not open (script or data addresses): only web addresses leave the app.
  function webAddress(url) {
    var m = /^market:\/\/details\?id=([A-Za-z0-9._]+)$/.exec(url);
    if (m) return STORE_PAGE + m[1];
    var parsed;
    try { parsed = new URL(url); } catch (e) { return null; }
    if (parsed.protocol !== 'https:' && parsed.protocol !== 'http:' && parsed.protocol !== 'mailto:') return null;
    return parsed.href;
  }
  kw.webAddress = webAddress;

  Module.kidwordsOpenLink = function (url) {
    var address = webAddress(url);
    if (!address) {
      console.warn('kidwords: not opening ' + url);
      return;
    }
    // A new tab, with no way back into this page from it.
    window.open(address, '_blank', 'noopener,noreferrer');
  };

  var toast = document.getElementById('toast');
  var toastTimer = null;
  function showToast(text) {
    if (!toast) return;
    toast.textContent = text;
    toast.classList.add('shown');
    clearTimeout(toastTimer);
    toastTimer = setTimeout(function () { toast.classList.remove('shown'); }, 2500);
  }

  function copyText(text) {
    var done = function () { showToast('Copied \u2013 paste it to share'); };
    var legacy = function () {
      var area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      var ok = false;
      try { ok = document.execCommand('copy'); } catch (e) { ok = false; }
      document.body.removeChild(area);
      if (ok) done(); else showToast(text);
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(done, legacy);
    } else {
      legacy();
    }
  }

  Module.kidwordsShare = function (subject, title, text) {
    kw.lastShare = { subject: subject, title: title, text: text };
    if (navigator.share) {
      navigator.share({ title: title || subject, text: text }).catch(function (error) {
        // The learner closing the share sheet is not a failure.
        if (!error || error.name !== 'AbortError') copyText(text);
      });
    } else {
      copyText(text);
    }
  };

  // --- the progress file: a download out, an upload in -------------------------

  Module.kidwordsSaveDocument = function (name, text) {
    var url = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    showToast('Saved to your downloads');
  };

  // The file goes back to the program in its own memory: a megabyte would
  // not fit on the stack that ccall's strings use.
  function documentOpened(text, error) {
    var put = function (s) {
      if (s === null) return 0;
      var size = Module.lengthBytesUTF8(s) + 1;
      var p = Module._malloc(size);
      Module.stringToUTF8(s, p, size);
      return p;
    };
    var t = put(text), e = put(error);
    try { Module._kidwords_document_opened(t, e); } finally { Module._free(t); Module._free(e); }
  }

  Module.kidwordsOpenDocument = function (maxBytes) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.style.display = 'none';
    var answered = false;
    var done = function () {
      if (answered) return false;
      answered = true;
      if (input.parentNode) document.body.removeChild(input);
      return true;
    };
    // Closed without a choice: no text and no error, the screen goes back
    // to how it was.
    input.addEventListener('cancel', function () { if (done()) documentOpened(null, ''); });
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      if (!done()) return;
      if (!file) { documentOpened(null, ''); return; }
      // One byte more than allowed is enough for the program to refuse it.
      file.slice(0, maxBytes + 1).text().then(
        function (text) { documentOpened(text, null); },
        function () { documentOpened(null, 'The file could not be read.'); });
    });
    document.body.appendChild(input);
    input.click();
  };

  // --- back gesture, sound, goodbye ------------------------------------------------

  // One extra history entry: the browser's back gesture pops it, the page
  // turns that into the back key and puts the entry back, so the learner
  // stays in the app and its screens decide what back means.
  function armBack() {
    if (!history.state || !history.state.kidwordsApp) history.pushState({ kidwordsApp: true }, '');
  }
  if (!history.state || !history.state.kidwordsApp) {
    history.replaceState({ kidwordsBase: true }, '');
  }
  armBack();
  window.addEventListener('popstate', function () {
    if (kw.quitted) return;
    armBack();
    if (Module.calledRun && Module._kidwords_back) Module._kidwords_back();
  });

  // Browsers keep audio suspended until a gesture; resume at the first one.
  function unlockAudio() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state !== 'running') ctx.resume().catch(function () {});
    if (ctx && ctx.state === 'running') {
      ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
        window.removeEventListener(type, unlockAudio, true);
      });
    }
  }
  ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, unlockAudio, true);
  });
  kw.audioState = function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? ctx.state : 'none';
  };

  Module.kidwordsGoodbye = function () {
    kw.quitted = true;
    canvas.style.display = 'none';
    var goodbye = document.getElementById('goodbye');
    if (goodbye) goodbye.hidden = false;
  };
  var again = document.getElementById('again');
  if (again) again.addEventListener('click', function () { location.reload(); });

  Module.kidwordsFatal = function (message) {
    kw.errors.push(message);
    // Commands now answer that the app has ended instead of waiting.
    resolveReady();
    document.body.classList.remove('running');
    setStatus('Something went wrong: ' + message);
  };

  Module.kidwordsReady = function () { resolveReady(); };

  Module.kidwordsFirstFrame = function () {
    if (kw.firstFrameMs !== null) return;
    kw.firstFrameMs = Math.round(performance.now());
    dropShadersAhead();
    // Now the words: nothing of the start waits for them or shares the link.
    fetchWords();
    setStatus('');
    document.body.classList.add('running');
    resolveFirstFrame(kw.firstFrameMs);
  };

  // --- graphics, made ready while the program downloads ----------------------------

  // The program's renderer (SDL) asks the canvas for a WebGL context with
  // exactly these attributes, then has every extension enabled. Asked for
  // here, while the page waits for the download, the program's request gets
  // this context at once and finds the extensions enabled: a tenth of a
  // second of a phone's start moves into the wait, one extension a task:
  // three at a time made tasks of 12-20 ms, more than a task of a phone's
  // page may take without counting as blocking it.
  // No depth buffer: SDL's 2D renderer never tests depth, and a canvas-sized
  // one is cleared, and carried through every frame, for nothing
  // (SdlWindow.cpp asks for none).
  var GL_ATTRIBUTES = { alpha: false, depth: false, stencil: false, antialias: false, majorVersion: 1, minorVersion: 0 };
  var GL_EXTENSIONS_PER_TASK = 1;
  kw.glAttributes = GL_ATTRIBUTES;
  var pageGl = null;

  // The program hands over the shaders its renderer will compile, as its
  // start begins (RendererShadersAhead.cpp). The browser compiles a shader
  // only once asked whether it compiled, and that question waits for the
  // GPU process: the renderer asks it of every shader in one task. Asked
  // here first, one shader a task (a millisecond or two each), the
  // renderer's own compiles of the same texts come from the browser's cache.
  // They go once the first frame is drawn.
  var shadersAhead = [];
  var compileChannel = null;
  Module.kidwordsCompileAhead = function (source, fragment) {
    if (!pageGl || kw.firstFrameMs !== null) return;
    if (!compileChannel) {
      compileChannel = new MessageChannel();
      compileChannel.port1.onmessage = function (e) {
        if (!pageGl || kw.firstFrameMs !== null) return;
        var shader = pageGl.createShader(e.data.fragment ? pageGl.FRAGMENT_SHADER : pageGl.VERTEX_SHADER);
        if (!shader) return;
        pageGl.shaderSource(shader, e.data.source);
        pageGl.compileShader(shader);
        pageGl.getShaderParameter(shader, pageGl.COMPILE_STATUS);
        shadersAhead.push(shader);
      };
    }
    compileChannel.port2.postMessage({ source: source, fragment: fragment });
  };
  function dropShadersAhead() {
    shadersAhead.forEach(function (shader) { pageGl.deleteShader(shader); });
    shadersAhead = [];
    if (compileChannel) compileChannel.port1.close();
  }

  /// The canvas's pixel size as the program's window gives it: its CSS box
  /// times the device pixel ratio, rounded down.
  function windowPixels() {
    var box = canvas.getBoundingClientRect();
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1;
    return [Math.floor(box.width * ratio), Math.floor(box.height * ratio)];
  }

  function prepareGraphics() {
    // The context's drawing buffer is made at the size the program's window
    // will have, not the canvas's default 300 x 150: the window's making
    // then finds the buffer and the page's layer already at their size
    // (SDL still sizes it to 1 x 1 and back in that step). Not on a start
    // from the device's copy, which nothing waits for: measured, those
    // started 0.2-0.4 s later with it.
    var pixels = windowPixels();
    if (!Module.kidwordsFilesOnDevice && pixels[0] > 0 && pixels[1] > 0) {
      canvas.width = pixels[0];
      canvas.height = pixels[1];
    }
    var gl = null;
    try { gl = canvas.getContext('webgl', GL_ATTRIBUTES); } catch (e) { gl = null; }
    // Without WebGL the program says so when it makes its renderer.
    if (!gl) return;
    pageGl = gl;
    // The page's own colour until the first frame, not an opaque black.
    gl.clearColor(1, 248 / 255, 231 / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    // As Emscripten enables them: all but the debugging ones.
    var extensions = (gl.getSupportedExtensions() || []).filter(function (name) {
      return name.indexOf('lose_context') < 0 && name.indexOf('debug') < 0;
    });
    // Each task's message is posted now, all at once: one task of its own
    // per extension, all queued ahead of the program's start steps. A chain
    // (each task posting the next) would take turns with those steps, one
    // extension per step, and leave half of them for the program to enable
    // in its renderer's long task.
    var channel = new MessageChannel();
    channel.port1.onmessage = function () {
      extensions.splice(0, GL_EXTENSIONS_PER_TASK).forEach(function (name) { gl.getExtension(name); });
      if (!extensions.length) channel.port1.close();
    };
    for (var i = 0; i < extensions.length; i += GL_EXTENSIONS_PER_TASK) channel.port2.postMessage(0);
  }

  // --- the canvas's size while the program makes its window --------------------

  // SDL's window, as it is made, sets the canvas to 1 x 1 (to see whether the
  // page sizes it with CSS), then to its pixel size. Each write of a size
  // makes the browser a new drawing buffer, lays the page out again and
  // composites an empty canvas, though on a page that sized the canvas ahead
  // it ends where it began. While the window is made the writes are kept
  // aside (and read back as written); then only the last size is set, where
  // it differs. The page's CSS gives the canvas its box, so SDL's look at it
  // finds the same size either way.
  var heldSize = null;
  Module.kidwordsHoldCanvasSize = function (hold) {
    if (hold && !heldSize) {
      heldSize = { width: canvas.width, height: canvas.height };
      ['width', 'height'].forEach(function (name) {
        Object.defineProperty(canvas, name, {
          configurable: true,
          get: function () { return heldSize[name]; },
          set: function (value) { heldSize[name] = value; }
        });
      });
    } else if (!hold && heldSize) {
      var size = heldSize;
      heldSize = null;
      delete canvas.width;
      delete canvas.height;
      if (canvas.width !== size.width) canvas.width = size.width;
      if (canvas.height !== size.height) canvas.height = size.height;
    }
  };

  // --- the word pictures and sounds ------------------------------------------------

  // They come in a file of their own, fetched after the first frame, so the
  // first screen does not wait for them; a switch to another
  // screen waits until they are (the program shows "Loading…" meanwhile).
  // The file: a 4-byte little-endian length N, N bytes of JSON
  // ([[path, size], ...]), then the files' bytes in that order
  // (cmake/pack-files.py). It is checked whole before any file is written;
  // the files are then written a few per task.
  var WORDS_RETRY_MS = 2000;
  var WORDS_RETRY_MOST_MS = 30000;
  var WORDS_PER_TASK = 8;

  function unpackWords(buffer) {
    var bytes = new Uint8Array(buffer);
    if (bytes.length < 4) throw new Error('the word file is cut short');
    var indexLength = new DataView(buffer).getUint32(0, true);
    if (4 + indexLength > bytes.length) throw new Error('the word file is cut short');
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + indexLength)));
    var at = 4 + indexLength;
    var files = index.map(function (entry) {
      var name = entry[0], size = entry[1];
      if (typeof name !== 'string' || name.indexOf('/assets/') !== 0 || name.split('/').indexOf('..') >= 0 ||
          !Number.isInteger(size) || size < 0) {
        throw new Error('the word file names an odd entry');
      }
      var file = { name: name, start: at, end: at + size };
      at += size;
      return file;
    });
    if (at !== bytes.length) throw new Error('the word file has ' + bytes.length + ' bytes, its index ' + at);
    return new Promise(function (resolve) {
      // A few files per task: a slow phone's page never stops for long.
      var next = 0;
      (function some() {
        for (var end = Math.min(next + WORDS_PER_TASK, files.length); next < end; next++) {
          var f = files[next];
          Module.FS.mkdirTree(f.name.slice(0, f.name.lastIndexOf('/')));
          Module.FS.writeFile(f.name, bytes.subarray(f.start, f.end));
        }
        if (next < files.length) setTimeout(some, 0); else resolve(files.length);
      })();
    });
  }

  function loadWords(url, waitMs) {
    fetch(url).then(function (answer) {
      if (!answer.ok) throw new Error('HTTP ' + answer.status);
      return answer.arrayBuffer();
    }).then(unpackWords).then(function () {
      Module._kidwords_words_arrived();
      resolveWords();
    }).catch(function (error) {
      // A phone that lost its network: try again, more slowly each time,
      // and at once when the network is back.
      console.warn('kidwords: the word pictures did not load (' + (error && error.message) + '), trying again');
      var again = function () {
        window.removeEventListener('online', again);
        clearTimeout(timer);
        loadWords(url, Math.min(waitMs * 2, WORDS_RETRY_MOST_MS));
      };
      var timer = setTimeout(again, waitMs);
      window.addEventListener('online', again);
    });
  }

  var wordsAsked = false;
  function fetchWords() {
    if (wordsAsked) return;
    wordsAsked = true;
    loadWords(wordsFile, WORDS_RETRY_MS);
  }

  /// Called by the program while a screen switch (or, on a page opened on
  /// another screen than home, the start) waits for the words.
  Module.kidwordsWaiting = function (waiting) {
    fetchWords();
    document.body.classList.toggle('waiting', !!waiting);
    if (waiting) setStatus('Loading\u2026');
  };

  // --- automation --------------------------------------------------------------

  /// One protocol command (several when separated by new lines); resolves to
  /// the answer text, one JSON line per command, as the headless program prints.
  kw.command = function (line) {
    // A script sees every screen whole: commands wait for the words too.
    return Promise.all([kw.ready, kw.wordsReady]).then(function () {
      return String(line).split('\n').map(function (one) {
        return Module.ccall('kidwords_command', 'string', ['string'], [one]);
      }).filter(function (answer) { return answer !== ''; }).join('\n');
    });
  };

  // --- the program ---------------------------------------------------------------

  /// The page's query as the program's command line: ?seed=N (a reproducible
  /// run), ?start=SCENE, ?nosave (nothing stored). Anything else is ignored.
  function pageArguments(search) {
    var query = new URLSearchParams(search);
    var args = [];
    var seed = query.get('seed');
    if (seed !== null && /^[0-9]{1,18}$/.test(seed)) args.push('--seed', seed);
    var start = query.get('start');
    if (start !== null && /^[A-Za-z]{1,40}$/.test(start)) args.push('--start', start);
    if (query.has('nosave')) args.push('--no-save');
    return args;
  }
  kw.pageArguments = pageArguments;

  Module.canvas = canvas;
  // The build names the program's files after their contents
  // (kidwords.<hash>.wasm), so browsers may keep them for good; the page's
  // script tag says which are this build's.
  var builtFiles = {};
  var me = document.currentScript;
  if (me && me.dataset.wasm) builtFiles['kidwords.wasm'] = me.dataset.wasm;
  if (me && me.dataset.data) builtFiles['kidwords.data'] = me.dataset.data;
  var wordsFile = (me && me.dataset.words) || 'kidwords-words.data';
  Module.locateFile = function (name, prefix) { return builtFiles[name] || (prefix || '') + name; };
  // SDL_image and SDL_mixer decode pictures and sounds when they are used;
  // decoding every packed file with the browser first would only hold up the start.
  Module.noImageDecoding = true;
  Module.noAudioDecoding = true;
  // Answered by the service worker: the start reads its files from this
  // device and runs without the pauses a first visit's start takes.
  Module.kidwordsFilesOnDevice = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('kidwords-prefs');
    loadPrefs().then(function () { removeRunDependency('kidwords-prefs'); });
  });
  Module.arguments = pageArguments(location.search);
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };
  Module.setStatus = function (text) { if (kw.firstFrameMs === null) setStatus(text ? 'Loading\u2026' : ''); };
  Module.onAbort = function (what) {
    kw.errors.push('abort: ' + what);
    setStatus('Something went wrong. Please reload the page.');
  };

  // The program's script, after this one (it reads the Module above), once
  // the page has begun the program's downloads (index.html). The graphics
  // are made ready once it has run: by then it has asked for the program
  // and its data, which then come in (and the program compiles) while the
  // context is made, and on a start from the offline copy, where nothing
  // waits for the network, the context does not hold the program up.
  var programScript = (me && me.dataset.js) || 'kidwords.js';
  (window.kidwordsDownloads || function (then) { then(); })(function () {
    var script = document.createElement('script');
    script.src = programScript;
    script.onload = function () { setTimeout(prepareGraphics, 0); };
    document.body.appendChild(script);
  });

  // No context menu or text selection on a long press.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The service worker is registered once the first frame is up and the
  // words are in: by then the page has every file of the app in the
  // browser's cache, so the worker's
  // install takes them from there instead of downloading them a second time
  // while the page still waits for them.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    Promise.all([kw.firstFrame, kw.wordsReady]).then(function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('kidwords: no offline support (' + e.message + ')');
      });
    });
  }
})();
