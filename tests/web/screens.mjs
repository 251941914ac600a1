// Every screen a player meets, reached by touch taps from a fresh load of the page: the menu's
// pages, the settings, the quit question, the reward video, play, shop, pause, win, result and
// loss. A walk calls `check` on each screen once its widgets are at rest, with the boxes (CSS
// pixels) of everything a finger may tap there, and returns what the checks found.
import { before, after } from 'node:test';
import path from 'node:path';
import {
  root, phonePage, open, until, shownObject, tapWidget, canvasPixels, cssRect, screenshot,
  startServer, startBrowser,
} from './harness.mjs';

// The server of the walks' scripts and a browser, started before a test file's tests and
// stopped after them: `const run = serveWalks();` then run.server and run.browser in a test.
export function serveWalks() {
  const run = {};
  before(async () => {
    run.server = await startServer(path.join(root, 'tests', 'web', 'scripts'));
    run.browser = await startBrowser();
  });
  after(async () => {
    await run.browser?.close();
    run.server?.stop();
  });
  return run;
}

const shown = (name) => (d) => shownObject(d, name)?.active === true;
const gone = (name) => (d) => shownObject(d, name)?.active !== true;
const onScreen = (name) => (d) => shown(name)(d) &&
  shownObject(d, name).components.RectTransform.screenRect[1] >= 0;
const anyPace = (d) => d.timeScale > 0;
// A level past its script: the page plays on (frames) and takes the test's taps. The scripts
// are tests/web/scripts/, served at test-files/.
const scripted = (file) => `?level=1&script=test-files/${file}&frames=9000000`;

// Each walk starts from a fresh load of the page; each step taps a widget (if any) and waits for
// its screen. A step with a screen name is a screen to check.
export const walks = [
  {
    address: '',
    steps: [
      { screen: 'title', ready: shown('Boton principal'), firstScreen: true },
      { tap: 'Boton musica y sonido', screen: 'settings', ready: shown('Ajustes') },
      { tap: 'Cerrar', ready: shown('Boton principal') },
      { tap: 'Boton salir', screen: 'quit-question', ready: shown('Pregunta salir') },
      { tap: 'No', ready: gone('Pregunta salir') },
      { tap: 'Boton video', screen: 'reward-video', ready: shown('Anuncio') },
      { tap: 'Cerrar', ready: gone('Anuncio') },
      { tap: 'Boton principal', screen: 'worlds', ready: shown('Mundo 1') },
      { tap: 'Mundo 1', screen: 'levels', ready: shown('Nivel 1') },
      {
        tap: 'Nivel 1', screen: 'play',
        ready: (d) => d.scene === 'Gameplay' && onScreen('Boton personaje 1')(d),
      },
      // The shop opens with a character in the slingshot.
      {
        tap: 'Boton personaje 1',
        ready: (d) => shownObject(d, 'Boton tienda')?.components.Button.interactable === true,
      },
      { tap: 'Boton tienda', screen: 'shop', ready: shown('Tienda') },
      { tap: 'Cerrar', ready: gone('Tienda') },
      { tap: 'Boton pausa', screen: 'pause', ready: shown('Pausa') },
      // The pause stops the game's clock.
      { tap: 'Seguir', ready: gone('Pausa'), pace: () => true },
    ],
  },
  {
    address: scripted('level1_two_shots.json'),
    steps: [
      { screen: 'win', ready: shown('Boton continuar') },
      { tap: 'Boton continuar', screen: 'result', ready: shown('Hud resultado') },
      { tap: 'Boton siguiente nivel', ready: (d) => d.statics['LevelManager.nivel'] === 2 },
    ],
  },
  {
    address: scripted('level1_four_misses.json'),
    steps: [
      { screen: 'loss', ready: shown('Perdiste'), pace: anyPace, wait: 60000 },
      { tap: 'Boton reiniciar', ready: gone('Perdiste'), pace: anyPace },
    ],
  },
];

// Whatever a finger may tap: active buttons (a dimmed one too: it tells why on a tap) and
// sliders, with their CSS boxes.
function tapTargets(dump, canvas) {
  return dump.objects.filter((o) => o.active && (o.components.Button || o.components.Slider) &&
    o.components.RectTransform).map((o) => ({
    name: o.name, box: cssRect(o.components.RectTransform.screenRect, canvas),
  }));
}

// The targets once nothing slides: two reads 400 ms apart put every centre in the same place
// (a pulsing button keeps its centre).
async function restingTargets(page) {
  const end = Date.now() + 15000;
  let last = '';
  for (;;) {
    const canvas = await canvasPixels(page);
    const targets = tapTargets(await until(page, () => true, 'a dump'), canvas);
    const now = JSON.stringify(targets.map((t) => [t.name, Math.round(t.box.left + t.box.width / 2),
      Math.round(t.box.top + t.box.height / 2)]));
    if (now === last) return targets;
    if (Date.now() > end) throw new Error('the widgets never come to rest');
    last = now;
    await new Promise((r) => setTimeout(r, 400));
  }
}

export const visible = (box, size) => box.left < size.width && box.left + box.width > 0 &&
  box.top < size.height && box.top + box.height > 0;

// Walks `walk` on a fresh page of `size` (prepared by `setUp(page)` before the load):
// `check(page, step, targets)` on each screen returns its problems; a screenshot of each is
// kept as `${shotPrefix}-WxH-SCREEN`.
export async function walkScreens(browser, url, size, walk, check, shotPrefix, setUp) {
  const page = await phonePage(browser, size);
  const at = `${size.width}x${size.height}`;
  const problems = [];
  let where = `${at}: the load`;
  try {
    if (setUp) await setUp(page);
    await open(page, url + walk.address);
    for (const step of walk.steps) {
      where = `${at}: ${step.tap ? 'tap ' + step.tap + ', ' : ''}${step.screen || ''}`;
      if (step.tap) await tapWidget(page, step.tap, step.pace);
      await until(page, step.ready, step.screen || 'the screen after ' + step.tap, step.wait);
      if (!step.screen) continue;
      const targets = await restingTargets(page);
      for (const p of await check(page, step, targets)) problems.push(`${at} ${step.screen}: ${p}`);
      await screenshot(page, `${shotPrefix}-${at}-${step.screen}`);
    }
  } catch (e) {
    throw new Error(`${where}: ${e.message}`);
  } finally {
    await page.close();
  }
  return problems;
}

export const shownBox = (b) =>
  `${b.left.toFixed(1)},${b.top.toFixed(1)} ${b.width.toFixed(1)}x${b.height.toFixed(1)}`;
