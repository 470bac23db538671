// The page around the game: loading, waiting for a landscape screen, the first touch that
// lets the browser play sound, and what to show when the game has ended or cannot start.
(function () {
  'use strict';

  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var portuguese = /^pt\b/i.test(navigator.language || '');
  var texts = portuguese ? {
    loading: 'Carregando…',
    turn: 'Gire o aparelho para jogar.',
    ended: 'Fim de jogo. Toque para jogar de novo.',
    failed: 'O jogo não pôde começar:\n',
  } : {
    loading: 'Loading…',
    turn: 'Turn the device sideways to play.',
    ended: 'The game has ended. Tap to play again.',
    failed: 'The game could not start:\n',
  };
  var ready = false;
  var started = false;
  var lastError = '';

  function show(text) {
    status.textContent = text;
    status.hidden = false;
  }

  function landscape() {
    return window.innerWidth >= window.innerHeight;
  }

  // The game lays itself out once, for the screen it starts on: that must be a landscape one.
  function startWhenLandscape() {
    if (started) return;
    if (!ready) {
      show(texts.loading);
      return;
    }
    if (!landscape()) {
      show(texts.turn);
      return;
    }
    started = true;
    status.hidden = true;
    var code = Module.callMain([]);
    if (typeof code === 'number' && code !== 0) show(texts.failed + lastError);
  }

  // Browsers let a page sound only after a gesture; SDL's audio context waits for it.
  function resumeAudio() {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state !== 'running' && context.resume) context.resume();
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, true);
  });

  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  window.addEventListener('resize', startWhenLandscape);
  window.addEventListener('orientationchange', startWhenLandscape);

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      if (/^rungs: /.test(text)) lastError = text.replace(/^rungs: /, '');
    },
    preRun: [function () {
      var renderer = new URLSearchParams(location.search).get('renderer');
      if (renderer) Module.ENV.SDL_RENDER_DRIVER = renderer;
    }],
    onRuntimeInitialized: function () {
      ready = true;
      startWhenLandscape();
    },
    onAbort: function (reason) {
      show(texts.failed + (lastError || String(reason)));
    },
    onGameEnded: function () {
      show(texts.ended);
      status.addEventListener('click', function () { location.reload(); });
    },
  };
  show(texts.loading);
})();
