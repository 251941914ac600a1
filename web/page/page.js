// The page around the game (resortera.js): the canvas at the device's pixel ratio, the save
// folder in the browser's lasting storage, one saving game per origin, the phone's gestures,
// the installable app's service worker and the hooks the browser tests use:
//   window.resortera.ready        true once the first frame is on screen
//   window.resortera.dumpState()  the --dump-state JSON text of the scene as it is now
//   window.resortera.storage      'saved', 'not-kept' (no storage) or 'other-tab'
//   window.resortera.writing      true while a save is on its way to storage (a few ms)
//   window.resortera.exitCode     null while the run goes on; a script's end sets it
//   ?script=URL                   plays a script (same origin) as --script does
//   ?level=N                      opens level N as --level does
//   ?headless&frames=N&seed=S&dt=T  runs N frames without drawing, as the desktop's --headless
//                                 (benchmarks: window.resortera.runMs is the run's length)
'use strict';

(function () {
  const kDataFolder = '/data';
  // The one place a fetched script goes: the address never names a file of the game's own.
  const kScriptFile = '/tmp/page-script.json';
  const kLockName = 'resortera-data-folder';
  // Browsers that never answer an IndexedDB open (some private modes) are not waited on longer.
  const kStorageWaitMs = 4000;
  const kNoticeMs = 6000;

  const texts = {
    es: {
      notKept: 'No se puede guardar en este navegador: el progreso no se conservará.',
      otherTab: 'El juego ya está abierto en otra pestaña: lo que hagas aquí no se guardará.',
      scriptFailed: 'No se pudo cargar el guion: ',
      ended: 'El juego ha terminado.',
    },
    en: {
      notKept: 'This browser cannot store the game: progress will not be kept.',
      otherTab: 'The game is open in another tab: what you do here will not be saved.',
      scriptFailed: 'The script could not be loaded: ',
      ended: 'The game has ended.',
    },
  };
  const text = (navigator.language || 'es').toLowerCase().startsWith('es') ? texts.es : texts.en;

  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loaded = document.getElementById('loaded');
  const noticeBox = document.getElementById('notice');
  const fullscreenButton = document.getElementById('fullscreen');

  const hooks = {
    ready: false,
    storage: 'pending',
    exitCode: null,
    scriptError: null,
    runMs: null,
    writing: false,
    build: '@BUILD_ID@',
    firstFrameMs: null,
    dumpState() {
      return hooks.ready ? UTF8ToString(Module._resortera_dump_state()) : null;
    },
  };
  window.resortera = hooks;

  // --- Notices: each said once, for a few seconds ---
  const said = new Set();
  let noticeTimer = 0;
  function notice(message) {
    if (said.has(message)) return;
    said.add(message);
    console.warn('resortera: ' + message);
    noticeBox.textContent = message;
    noticeBox.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { noticeBox.hidden = true; }, kNoticeMs);
  }

  // --- One saving game per origin: the first tab holds a lock for its whole life ---
  function holdDataFolder() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request(kLockName, { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        // Held until the tab goes away.
        return lock ? new Promise(() => {}) : undefined;
      }).catch(() => resolve(true));
    });
  }

  // --- Storage: IDBFS at the data folder, loaded before main, written after each save ---
  let writesStorage = false;
  let writing = false;
  let writeAgain = false;
  function writeThrough() {
    if (!writesStorage) return;
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = hooks.writing = true;
    FS.syncfs(false, (error) => {
      writing = false;
      hooks.writing = writeAgain;
      if (error) {
        hooks.storage = 'not-kept';
        notice(text.notKept);
      } else if (hooks.storage === 'not-kept') {
        hooks.storage = 'saved';  // room again (quota freed)
      }
      if (writeAgain) {
        writeAgain = false;
        writeThrough();
      }
    });
  }

  function loadStorage(alone) {
    return new Promise((resolve) => {
      let answered = false;
      const done = (ok) => {
        if (answered) return;
        answered = true;
        resolve(ok);
      };
      try {
        FS.mount(IDBFS, {}, kDataFolder);
        FS.syncfs(true, (error) => done(!error));
      } catch (e) {
        done(false);
      }
      setTimeout(() => done(false), kStorageWaitMs);
    }).then((ok) => {
      writesStorage = ok && alone;
      hooks.storage = !ok ? 'not-kept' : alone ? 'saved' : 'other-tab';
      if (!ok) notice(text.notKept);
      else if (!alone) notice(text.otherTab);
    });
  }

  // --- A script named by the address, fetched to the one file kept for it ---
  function fetchScript(address) {
    const url = new URL(address, location.href);
    if (url.origin !== location.origin)
      return Promise.reject(new Error('only scripts of this site are played'));
    return fetch(url, { cache: 'no-store' }).then((reply) => {
      if (!reply.ok) throw new Error(reply.status + ' ' + reply.statusText);
      return reply.text();
    }).then((body) => {
      FS.writeFile(kScriptFile, body);
    });
  }

  // Options from the address, each only in the form the game's own option takes.
  const args = ['--data-dir', kDataFolder];
  const passed = [
    ['level', /^[0-9]{1,4}$/], ['frames', /^[0-9]{1,7}$/], ['seed', /^[0-9]{1,19}$/],
    ['dt', /^0?\.[0-9]{1,6}$/],
  ];
  for (const [name, form] of passed) {
    const value = params.get(name);
    if (value !== null && form.test(value)) args.push('--' + name, value);
  }
  const headless = params.has('headless');
  if (headless) args.push('--headless');

  function prepare() {
    FS.mkdir(kDataFolder);
    addRunDependency('resortera-storage');
    const steps = [holdDataFolder().then(loadStorage)];
    const script = params.get('script');
    if (script !== null) {
      steps.push(fetchScript(script).then(() => args.push('--script', kScriptFile)));
    }
    Promise.all(steps).then(
      () => removeRunDependency('resortera-storage'),
      (error) => {
        // As on the desktop a bad script stops the run before its first frame.
        hooks.scriptError = String(error && error.message || error);
        hooks.exitCode = 2;
        loading.classList.add('gone');
        notice(text.scriptFailed + hooks.scriptError);
      });
  }

  // --- The browser's back gesture and Esc reach the game's back key ---
  let backArmed = false;
  function armBack() {
    // An entry pushed after a touch, so the browser does not skip it on back.
    if (backArmed || hooks.exitCode !== null) return;
    backArmed = true;
    history.pushState({ resortera: true }, '');
  }
  window.addEventListener('popstate', () => {
    if (!backArmed) return;
    backArmed = false;
    if (hooks.exitCode !== null) return;
    Module._resortera_press_back();
    armBack();
  });

  // --- Sound starts with the first touch, as browsers require ---
  function resumeAudio() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }

  function firstTouch() {
    resumeAudio();
    armBack();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) {
    document.addEventListener(type, firstTouch, { capture: true, passive: true });
  }

  // --- No page gestures: the canvas's touches are the game's alone ---
  const stop = (e) => { if (e.cancelable) e.preventDefault(); };
  document.addEventListener('touchmove', stop, { passive: false });
  canvas.addEventListener('touchstart', stop, { passive: false });
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, stop, { passive: false });
  }
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) stop(e); }, { passive: false });

  // --- Fullscreen control ---
  // Shown only while the game keeps the bottom-right corner free of its own controls (the
  // title page), so it never covers one of them.
  const canFullscreen = document.fullscreenEnabled &&
    !matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  let cornerFree = false;
  function showFullscreenButton() {
    fullscreenButton.hidden = !canFullscreen || !cornerFree || !hooks.ready ||
      hooks.exitCode !== null || document.fullscreenElement !== null;
  }
  fullscreenButton.addEventListener('click', () => {
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
  });
  document.addEventListener('fullscreenchange', showFullscreenButton);

  // --- The safe area: the game keeps its controls off a notch, rounded corners, a home bar ---
  const safeArea = document.getElementById('safe-area');
  let runtimeReady = false;
  let passedInsets = '';
  function passSafeArea() {
    if (!runtimeReady) return;
    const style = getComputedStyle(safeArea);
    // CSS pixels to the canvas's own: SDL sizes it at the device's pixel ratio.
    const insets = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom]
      .map((v) => Math.max(0, Math.round((parseFloat(v) || 0) * devicePixelRatio)));
    if (insets.join() === passedInsets) return;
    passedInsets = insets.join();
    Module._resortera_set_safe_area(...insets);
  }
  window.addEventListener('resize', () => requestAnimationFrame(passSafeArea));
  new ResizeObserver(passSafeArea).observe(safeArea, { box: 'border-box' });

  // --- Leaving the page: pending preference changes are written now ---
  function saveNow() {
    if (hooks.ready && hooks.exitCode === null) Module._resortera_save_now();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);

  // --- The game's module ---
  let mainStart = 0;
  window.Module = {
    canvas,
    arguments: args,
    preRun: [prepare],
    onRuntimeInitialized: () => {
      mainStart = performance.now();
      runtimeReady = true;
      passSafeArea();
    },
    // Only a headless run returns from main (a window's frames run on after it).
    postRun: [() => {
      if (!headless) return;
      hooks.runMs = performance.now() - mainStart;
      hooks.exitCode = typeof EXITSTATUS === 'number' ? EXITSTATUS : 0;
      loading.classList.add('gone');
    }],
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    setStatus: (status) => {
      const m = /\((\d+)\/(\d+)\)/.exec(status);
      if (m) loaded.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
    },
    resorteraStorageChanged: writeThrough,
    resorteraPresented: () => {
      hooks.firstFrameMs = performance.now();
      hooks.ready = true;
      loading.classList.add('gone');
      showFullscreenButton();
    },
    resorteraCornerFree: (free) => {
      cornerFree = Boolean(free);
      showFullscreenButton();
    },
    resorteraEnded: (code) => {
      hooks.exitCode = code;
      showFullscreenButton();
      notice(text.ended);
    },
  };

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('service worker: ' + e));
    });
  }
})();
