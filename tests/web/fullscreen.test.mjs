// The page's fullscreen control against the game's own controls, on every screen a player
// meets (the menu's pages, the quit question, the reward video, play, shop, pause, win, result
// and loss) at phone sizes in both shapes: wherever the control shows it covers no widget a
// finger may tap (a button, dimmed or not, or a slider); it shows on the first screen, where a
// tap reaches it; and each screen's main button takes a touch tap, which leads to the next.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  root, portrait, landscape, wideLandscape, startServer, startBrowser, phonePage, open, until,
  shownObject, tapWidget, canvasPixels, cssRect, screenshot, fullscreenRect, overlaps,
} from './harness.mjs';

let server, browser;

before(async () => {
  server = await startServer(path.join(root, 'tests', 'web', 'scripts'));
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

const shown = (name) => (d) => shownObject(d, name)?.active === true;
const gone = (name) => (d) => shownObject(d, name)?.active !== true;
const onScreen = (name) => (d) => shown(name)(d) &&
  shownObject(d, name).components.RectTransform.screenRect[1] >= 0;
const anyPace = (d) => d.timeScale > 0;
// A level past its script: the page plays on (frames) and takes the test's taps.
const scripted = (file) => `?level=1&script=test-files/${file}&frames=9000000`;

// Each walk starts from a fresh load of the page; each step taps a widget (if any) and waits for
// its screen. A named step is a screen to check.
const walks = [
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

async function walk(size, { address, steps }) {
  const page = await phonePage(browser.browser, size);
  const at = `${size.width}x${size.height}`;
  const problems = [];
  const log = [];
  try {
    await open(page, server.url + address);
    for (const step of steps) {
      log.push(`${at}: ${step.tap ? 'tap ' + step.tap + ', ' : ''}${step.screen || ''}`);
      if (step.tap) await tapWidget(page, step.tap, step.pace);
      await until(page, step.ready, `${step.screen || 'the screen after ' + step.tap} at ${at}`,
        step.wait);
      if (!step.screen) continue;
      const targets = await restingTargets(page);
      const control = await fullscreenRect(page);
      const viewport = { left: 0, top: 0, width: size.width, height: size.height };
      for (const t of targets) {
        if (control && overlaps(t.box, viewport) && overlaps(t.box, control)) {
          problems.push(`${at} ${step.screen}: "${t.name}" under the fullscreen control ` +
            `(${t.box.left.toFixed(1)},${t.box.top.toFixed(1)} ${t.box.width.toFixed(1)}x` +
            `${t.box.height.toFixed(1)})`);
        }
      }
      await screenshot(page, `fullscreen-${at}-${step.screen}`);
      if (step.firstScreen) {
        assert.ok(control, `the fullscreen control shows on the first screen at ${at}`);
        await page.touchscreen.tap(control.left + control.width / 2,
          control.top + control.height / 2);
        await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
        await page.evaluate(() => document.exitFullscreen());
        await page.waitForFunction(() => document.fullscreenElement === null &&
          !document.getElementById('fullscreen').hidden, { timeout: 5000 });
      }
    }
  } catch (e) {
    throw new Error(`${log.at(-1)}: ${e.message}`);
  } finally {
    await page.close();
  }
  return problems;
}

for (const size of [portrait, landscape, wideLandscape]) {
  test(`the fullscreen control covers no game control at ${size.width}x${size.height}`,
    async () => {
      const problems = [];
      for (const w of walks) problems.push(...await walk(size, w));
      if (problems.length) console.log(problems.join('\n'));
      assert.deepEqual(problems, []);
    });
}
