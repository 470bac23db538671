// The page around the game: the poster of the opening screen with the download's progress,
// the program compiled as it arrives, the game's screen size, the
// first touch that lets the browser play sound, pausing while the page is hidden or the device
// upright, the back gesture, the service worker, the notes about the browser's storage, and
// what to show when the game has ended or cannot start. tools/web/make_site.py inlines this file into index.html, after
// window.rungsFiles (the hashed name and size of each file the game loads).
(function () {
  'use strict';

  var files = window.rungsFiles;
  var area = document.getElementById('area');
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var poster = document.getElementById('poster');
  var barFill = document.getElementById('bar-fill');
  var bar = barFill.parentNode;
  var loadingText = document.getElementById('loading-text');
  var status = document.getElementById('status');
  var note = document.getElementById('storage-note');
  var noteText = document.getElementById('storage-note-text');
  var portuguese = /^pt\b/i.test(navigator.language || '');
  var texts = portuguese ? {
    turn: 'Gire o aparelho para jogar.',
    ended: 'Fim de jogo. Toque para jogar de novo.',
    failed: 'O jogo não pôde começar:\n',
    retry: '\n\nToque para tentar de novo.',
    cannotSave: 'O progresso não pode ser guardado neste aparelho até que haja espaço livre.',
    mayClear: 'Este navegador pode apagar o progresso do jogo quando faltar espaço.',
  } : {
    turn: 'Turn the device sideways to play.',
    ended: 'The game has ended. Tap to play again.',
    failed: 'The game could not start:\n',
    retry: '\n\nTap to try again.',
    cannotSave: 'Progress cannot be kept on this device until space is freed.',
    mayClear: 'This browser may clear the game\'s progress when space runs short.',
  };
  var ready = false;
  var started = false;
  var ended = false;
  var lastError = '';
  var gameScreen = null;  // the game's screen in pixels, fixed when it starts
  var pausedFor = {};  // the reasons the game is paused: 'hidden', 'upright'
  var paused = false;
  var soundAllowed = false;  // a gesture has let the page sound

  function show(text) {
    loading.hidden = true;
    status.textContent = text;
    status.hidden = false;
  }

  function fail(reason) {
    show(texts.failed + reason + texts.retry);
    status.addEventListener('click', function () { location.reload(); });
  }

  function landscape() {
    return window.innerWidth >= window.innerHeight;
  }

  // ---- the game's screen ----------------------------------------------------------------

  // Sharp text for the physical size of the font classes: the height is the highest class
  // bottom (721 or 1201 pixels) the device has pixels for, or the CSS height when that is
  // larger, never more than the device's own pixels; the width keeps the area's shape. A
  // device a little short of the medium class (577 to 720 lines) gets 721, scaled down, as a
  // window does (the game's own rule, asked of the program once it runs): its own lines would
  // draw the small fonts, or at ratio 2 the CSS height blown up twice.
  function screenFor(cssWidth, cssHeight, ratio) {
    var lines = Math.floor(cssHeight * ratio + 1e-6);
    var height = 0;
    [Math.floor(cssHeight), 721, 1201].forEach(function (h) {
      if (h <= lines && h > height) height = h;
    });
    if (height < 1) height = Math.max(1, lines);
    var shared = Module._rungs_web_game_screen_height(Math.round(cssWidth * ratio), lines);
    if (shared > lines) height = shared;
    return { width: Math.max(1, Math.round(cssWidth * height / cssHeight)), height: height };
  }

  // The canvas at the largest size of the screen's shape inside the area, below the room a
  // storage note takes while it shows.
  function fitCanvas() {
    var width = area.clientWidth;
    var height = area.clientHeight + noteRoom;
    if (!gameScreen || width < 1 || height < 1) return;
    setNoteRoom(roomForNote(width, height));
    height -= noteRoom;
    var scale = Math.min(width / gameScreen.width, height / gameScreen.height);
    canvas.style.width = (gameScreen.width * scale) + 'px';
    canvas.style.height = (gameScreen.height * scale) + 'px';
  }

  // ---- pausing --------------------------------------------------------------------------

  function audioContext() {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext;
  }

  function resumeAudio() {
    var context = audioContext();
    if (!paused && soundAllowed && context && context.state !== 'running' && context.resume) {
      context.resume();
    }
  }

  function setPaused(reason, on) {
    if (on) pausedFor[reason] = true;
    else delete pausedFor[reason];
    var now = Object.keys(pausedFor).length > 0;
    if (!started || ended || now === paused) return;
    paused = now;
    var context = audioContext();
    if (paused) {
      Module._rungs_web_pause();
      if (context && context.state === 'running') context.suspend();
    } else {
      Module._rungs_web_resume();
      resumeAudio();
    }
  }

  // The game lays itself out once, for the screen it starts on: that must be a landscape one.
  function startWhenLandscape() {
    if (started || !ready) return;
    if (!landscape()) {
      show(texts.turn);
      return;
    }
    // Not laid out yet: the next resize starts it.
    if (area.clientWidth < 1 || area.clientHeight < 1) return;
    gameScreen = screenFor(area.clientWidth, area.clientHeight, window.devicePixelRatio || 1);
    fitCanvas();
    Module.rungsScreen = gameScreen;
    started = true;
    loading.hidden = true;
    status.hidden = true;
    guardBack(false);
    whenCanvasReady(function () {
      var code = Module.callMain([]);
      if (typeof code === 'number' && code !== 0) show(texts.failed + lastError);
      if (document.visibilityState === 'hidden') setPaused('hidden', true);
    });
  }

  function followScreen() {
    if (!started) {
      startWhenLandscape();
      return;
    }
    if (ended) return;
    if (landscape()) {
      status.hidden = true;
      fitCanvas();
      setPaused('upright', false);
    } else {
      show(texts.turn);
      setPaused('upright', true);
    }
  }

  // ---- the browser's storage --------------------------------------------------------------

  // One note at a time, above the game and never over it: it stands in the bar above the
  // canvas when there is one high enough, else the canvas gives up that much of its height
  // (scaled in CSS, so the game goes on as it was) while the note shows. A refused save
  // outranks the refused promise to keep the storage.
  var saving = true;
  var noteShown = '';  // 'cannotSave', 'mayClear' or ''
  var noteDismissed = {};
  var mayClearTimer = 0;
  var noteRoom = 0;  // CSS px above the area, taken from the canvas for the note
  var noteGap = 3;  // CSS px above and below the note (page.css sets its top)

  function setNoteRoom(room) {
    if (room === noteRoom) return;
    noteRoom = room;
    document.documentElement.style.setProperty('--note-room', room + 'px');
  }

  // One line at the note's ordinary size when it fits the page's width, else at the smaller
  // one (still 12 CSS px), which holds every note on one line from 568 CSS px.
  function fitNoteText() {
    note.classList.remove('narrow');
    if (noteText.getClientRects().length > 1) note.classList.add('narrow');
  }

  function roomForNote(width, height) {
    if (note.hidden || !gameScreen) return 0;
    fitNoteText();
    var needed = note.offsetHeight + 2 * noteGap;
    var scale = Math.min(width / gameScreen.width, height / gameScreen.height);
    var bar = (height - gameScreen.height * scale) / 2;
    return bar >= needed ? 0 : needed;
  }

  function showNote(which) {
    if (noteDismissed[which] || noteShown === 'cannotSave') return;
    noteShown = which;
    noteText.textContent = texts[which];
    note.hidden = false;
    fitCanvas();
  }

  function hideNote(which) {
    if (noteShown !== which) return;
    noteShown = '';
    note.hidden = true;
    fitCanvas();
  }

  document.addEventListener('pointerdown', function (event) {
    if (!noteShown) return;
    var box = note.getBoundingClientRect();
    if (event.clientX < box.left || event.clientX > box.right ||
        event.clientY < box.top || event.clientY > box.bottom) return;
    noteDismissed[noteShown] = true;
    hideNote(noteShown);
  }, true);

  // The game tells whether its last save landed; a dismissed note comes back at the next
  // refusal after a save that worked.
  function onSaving(now) {
    if (now === saving) return;
    saving = now;
    if (saving) {
      hideNote('cannotSave');
      delete noteDismissed.cannotSave;
    } else {
      hideNote('mayClear');
      showNote('cannotSave');
    }
  }

  // Browsers decide at a gesture (Firefox asks the player then), so the page asks at the first
  // touch of each visit. A refusal is said once on this device, for a few seconds.
  var persistAsked = false;
  var mayClearSaid = 'rungs.storage-note';
  function askToKeepStorage() {
    if (persistAsked) return;
    persistAsked = true;
    var storage = navigator.storage;
    if (!storage || !storage.persist || !storage.persisted) return;
    storage.persisted().then(function (kept) { return kept || storage.persist(); }).then(
      function (kept) {
        window.rungs.storageKept = kept;
        if (kept) return;
        console.log('rungs: the browser keeps this site\'s storage only while it has space');
        try {
          if (localStorage.getItem(mayClearSaid)) return;
          localStorage.setItem(mayClearSaid, '1');
        } catch (error) {
          // No storage to remember it in: saying it at every visit is the lesser harm.
        }
        showNote('mayClear');
        clearTimeout(mayClearTimer);
        mayClearTimer = setTimeout(function () { hideNote('mayClear'); }, 10000);
      },
      function () { /* not decided: nothing to say */ });
  }

  // ---- another tab or window of the game -----------------------------------------------

  // Once another page of the game has saved, this page's progress is older than the stored
  // one: it reloads and goes on from the newest (its store never writes the older back). The
  // game is asked whenever a save elsewhere may have been missed: a storage event, the page
  // shown again, the page back from the browser's history.
  var reloading = false;
  function onSavedElsewhere() {
    if (reloading) return;
    reloading = true;
    console.log('rungs: the game was saved in another tab or window; going on from there');
    setTimeout(function () { location.reload(); }, 0);
  }
  function askSavedElsewhere() {
    if (Module.calledRun && Module._rungs_web_store_changed_elsewhere) {
      Module._rungs_web_store_changed_elsewhere();
    }
  }
  window.addEventListener('storage', function (event) {
    if (event.key === null || event.key === 'rungs.store') askSavedElsewhere();
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible') askSavedElsewhere();
  });
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) askSavedElsewhere();
  });

  // ---- the back gesture -----------------------------------------------------------------

  // One history entry stays in front of the page while the game runs, so that the back
  // gesture reaches the game as its back key. Browsers may skip an entry pushed without a
  // gesture, so a touch pushes one of its own.
  function guardBack(byGesture) {
    var state = history.state;
    if (state && state.rungs === 'guard' && (state.byGesture || !byGesture)) return;
    history.pushState({ rungs: 'guard', byGesture: byGesture }, document.title);
  }

  function back() {
    if (started && !ended && !paused) Module._rungs_web_back();
  }

  window.addEventListener('popstate', function () {
    if (ended) return;
    guardBack(false);
    back();
  });

  // Android's back gesture goes to a close watcher before the history.
  function watchClose() {
    if (!window.CloseWatcher || !window.matchMedia || !matchMedia('(pointer: coarse)').matches) return;
    try {
      var watcher = new CloseWatcher();
      watcher.onclose = function () {
        back();
        if (!ended) watchClose();
      };
    } catch (error) {
      // No watcher without a gesture: the history entry still guards.
    }
  }

  function onGesture() {
    soundAllowed = true;
    openSound();
    askToKeepStorage();
    resumeAudio();
    // emscripten resumes the sound at the first touch by itself, paused or not.
    if (paused) {
      setTimeout(function () {
        var context = audioContext();
        if (paused && context && context.state === 'running') context.suspend();
      }, 0);
    }
    if (started && !ended) guardBack(true);
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, onGesture, true);
  });

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  window.addEventListener('resize', followScreen);
  window.addEventListener('orientationchange', followScreen);
  document.addEventListener('visibilitychange', function () {
    setPaused('hidden', document.visibilityState === 'hidden');
  });

  // ---- the download ---------------------------------------------------------------------

  // The bar counts what the game needs before it starts; the rest of its assets follows.
  var total = 0;
  var received = 0;
  Object.keys(files).forEach(function (name) {
    if (!files[name].later) total += files[name].size;
  });

  function showProgress() {
    var share = total > 0 ? Math.min(1, received / total) : 0;
    var percent = Math.floor(share * 100);
    barFill.style.width = (share * 100) + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    loadingText.textContent = percent + '%';
  }

  function fetched(name) {
    var file = files[name];
    return fetch(file.url).then(function (response) {
      if (!response.ok) throw new Error(file.url + ': HTTP ' + response.status);
      return response;
    });
  }

  // The response with its bytes counted as they arrive (after the transfer's own compression).
  function counted(response) {
    if (!response.body || !window.ReadableStream || !window.TransformStream) return response;
    var counter = new TransformStream({
      transform: function (chunk, controller) {
        received += chunk.length;
        showProgress();
        controller.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(counter), { headers: response.headers });
  }

  function download(name) {
    return fetched(name).then(function (response) {
      return counted(response).arrayBuffer();
    });
  }

  // The program is compiled while it downloads, where the browser can (it needs the host to
  // send application/wasm); else from its bytes once they are in.
  function compileProgram() {
    return fetched('rungs.wasm').then(function (response) {
      if (WebAssembly.compileStreaming && /^application\/wasm\b/.test(response.headers.get('Content-Type') || '')) {
        return WebAssembly.compileStreaming(counted(response));
      }
      return counted(response).arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
  }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      if (/^rungs: /.test(text)) lastError = text.replace(/^rungs: /, '');
    },
    locateFile: function (path) { return files[path] ? files[path].url : path; },
    preRun: [function () {
      var renderer = new URLSearchParams(location.search).get('renderer');
      if (renderer) Module.ENV.SDL_RENDER_DRIVER = renderer;
    }],
    onRuntimeInitialized: function () {
      ready = true;
      // A task of its own: the game's start is long enough without the runtime's.
      setTimeout(startWhenLandscape, 0);
    },
    onAbort: function (reason) {
      show(texts.failed + (lastError || String(reason)));
    },
    onSaving: onSaving,
    onSavedElsewhere: onSavedElsewhere,
    onStartFailed: function () { show(texts.failed + lastError); },
    // The game's first frame is on the canvas: the poster has done its part.
    onFirstFrame: function () {
      poster.hidden = true;
      firstFrameShown = true;
      setTimeout(handOverRest, 0);
    },
    onGameEnded: function () {
      ended = true;
      show(texts.ended);
      status.addEventListener('click', function () { location.reload(); });
    },
  };

  // What the running game says about itself, for tests and for looking at it from the
  // browser's console: the texts drawn in the last repaint (with their rectangles in the
  // game's pixels, style, font size and measured size), every named rectangle, and the frame
  // counts. Null until the game has started.
  function probe(name) {
    if (!started || !Module.calledRun) return null;
    return JSON.parse(Module.UTF8ToString(Module['_rungs_probe_' + name]()));
  }
  window.rungs = {
    texts: function () { return probe('texts'); },
    layout: function () { return probe('layout'); },
    frames: function () { return probe('frames'); },
    store: function () { return probe('store'); },
    saving: function () { return saving; },
    storageKept: null,
    screen: function () { return gameScreen; },
    screenFor: screenFor,
    paused: function () { return paused; },
    // Whether the rest of the assets has reached the game.
    restArrived: function () { return restState === 'arrived'; },
  };

  // The downloads start once the poster is on the screen (its paint reported, where the
  // browser reports paints), so that they never hold up its paint on a slow network; a poster
  // that does not come holds nothing up for long.
  function afterPoster(then) {
    var started = false;
    function go() {
      if (started) return;
      started = true;
      setTimeout(then, 0);
    }
    setTimeout(go, 1500);
    var paints = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
    if (paints && paints.indexOf('largest-contentful-paint') >= 0) {
      new PerformanceObserver(function (list, observer) {
        list.getEntries().forEach(function (entry) {
          if (entry.element !== poster) return;
          observer.disconnect();
          go();
        });
      }).observe({ type: 'largest-contentful-paint', buffered: true });
      poster.addEventListener('error', go);
      return;
    }
    function painted() {
      requestAnimationFrame(function () { requestAnimationFrame(go); });
    }
    if (poster.complete) {
      painted();
    } else {
      poster.addEventListener('load', painted);
      poster.addEventListener('error', go);
    }
  }

  showProgress();
  var program = null;
  Module.instantiateWasm = function (imports, receive) {
    program.then(function (compiled) {
      return WebAssembly.instantiate(compiled, imports).then(function (instance) {
        receive(instance, compiled);
      });
    }).catch(function (error) { fail(error.message || String(error)); });
    return {};
  };
  // The sound's device, and with it the browser's sound context (a long task to make), is
  // opened at the first touch after the game has started: a browser starts sound only from a
  // touch, and made earlier it was the longest task of the page's start.
  var soundOpened = false;
  function openSound() {
    if (soundOpened || !Module.calledRun || !Module._rungs_web_open_sound) return;
    soundOpened = Module._rungs_web_open_sound() === 1;
  }

  // The canvas's WebGL context, with the attributes SDL asks for, and the extensions the
  // runtime enables, made while the files download, in tasks of their own: the game's window
  // takes it over (Module.preinitializedWebGLContext), so that its own start does not make it.
  // Without WebGL the game says so when it starts.
  var idle = window.requestIdleCallback || setTimeout;
  var extensionsLeft = null;  // null until the context is made
  var canvasReady = false;
  var afterCanvas = [];  // what waits for it (the game's start)
  function prepareCanvas() {
    if (canvasReady) return;
    if (extensionsLeft === null) {
      var made = null;
      try {
        made = canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });
      } catch (error) {
        made = null;
      }
      if (made) Module.preinitializedWebGLContext = made;
      extensionsLeft = made ? made.getSupportedExtensions() || [] : [];
    } else {
      // As the runtime does: every extension but those for debugging and losing the context.
      var context = Module.preinitializedWebGLContext;
      var until = performance.now() + 4;
      while (extensionsLeft.length > 0 && performance.now() < until) {
        var name = extensionsLeft.shift();
        if (!/lose_context|debug/.test(name)) context.getExtension(name);
      }
    }
    if (extensionsLeft.length > 0) {
      (afterCanvas.length > 0 ? setTimeout : idle)(prepareCanvas);
      return;
    }
    canvasReady = true;
    afterCanvas.splice(0).forEach(function (then) { setTimeout(then, 0); });
  }

  // `then` once the canvas is ready, hurrying what is left of it.
  function whenCanvasReady(then) {
    if (canvasReady) {
      then();
      return;
    }
    afterCanvas.push(then);
    setTimeout(prepareCanvas, 0);
  }

  afterPoster(function () {
    idle(prepareCanvas);
    program = compileProgram();
    Promise.all([download('rungs.js'), program, download('rungs.data')]).then(
      function (loaded) {
        var data = loaded[2];
        Module.getPreloadedPackage = function () {
          var handed = data;
          data = null;
          return handed;
        };
        var script = document.createElement('script');
        script.src = URL.createObjectURL(new Blob([loaded[0]], { type: 'text/javascript' }));
        script.onerror = function () { fail(files['rungs.js'].url); };
        document.body.appendChild(script);
        fetchRest();
      },
      function (error) { fail(error.message || String(error)); });
  });

  // ---- the rest of the assets -------------------------------------------------------------

  // Fetched once the game's own files are in, so that it never slows them, while the game
  // starts and the player is on the main menu; handed to the game after its first frame. A
  // failed fetch is tried again, later each time, and when the browser is back online.
  var restBytes = null;
  var restState = 'waiting';  // 'fetching', 'fetched', 'checking', 'arrived'
  var firstFrameShown = false;
  var restTries = 0;
  var restTimer = 0;

  function fetchRest() {
    var rest = files['rungs-rest.data'];
    if (!rest || restState !== 'waiting') return;
    restState = 'fetching';
    clearTimeout(restTimer);
    fetched('rungs-rest.data').then(function (response) { return response.arrayBuffer(); }).then(
      function (bytes) {
        restBytes = new Uint8Array(bytes);
        restState = 'fetched';
        handOverRest();
      },
      function (error) {
        restState = 'waiting';
        restTries += 1;
        console.warn('rungs: the rest of the game\'s pictures and music did not arrive: ' +
                     (error.message || String(error)));
        restTimer = setTimeout(fetchRest, Math.min(30000, 1000 * Math.pow(2, restTries)));
        // The worker keeps what the page has, should the rest not come.
        if (restTries === 1) keepForOffline();
      });
  }
  window.addEventListener('online', fetchRest);

  // After the game's first frame, so that nothing of it adds to the game's start: written out
  // at once, then checked a few milliseconds a task.
  function handOverRest() {
    if (!firstFrameShown || restState !== 'fetched') return;
    var size = restBytes.length;
    var at = Module._malloc(Math.max(1, size));
    if (!at) {
      // The game plays on with what it has.
      console.error('rungs: no memory for the rest of the game\'s pictures and music');
      return;
    }
    Module.HEAPU8.set(restBytes, at);
    restBytes = null;
    var fits = Module._rungs_web_assets_arrived(at, size);
    Module._free(at);
    if (!fits) console.error('rungs: ' + files['rungs-rest.data'].url + ' does not fit the game');
    restState = 'checking';
    var later = window.requestIdleCallback || setTimeout;
    (function check() {
      if (Module._rungs_web_check_arrived() > 0) {
        later(check);
        return;
      }
      restState = 'arrived';
      keepForOffline();
    })();
  }

  // After the downloads, so that the worker keeps the files the page has just received
  // instead of fetching them a second time.
  var keptForOffline = false;
  function keepForOffline() {
    if (keptForOffline || !('serviceWorker' in navigator) || location.protocol === 'file:') return;
    keptForOffline = true;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('rungs: the game cannot be kept for offline play: ' + error.message);
    });
  }
  watchClose();
})();
