// Layout on a phone, portrait and landscape, from the widget rects of the running game: on each
// screen a player reaches by touch, every interactive widget lies wholly inside the page and is
// not covered by the page's own fullscreen control, and is at least 44 CSS px on its short side
// (a thumb's target). Every failure is listed with its screen, size and widget.
//
// Sizes are the game's own layout's: in portrait the game lays its widgets out over the whole
// page, the world a band across its middle, and both shapes must pass.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  portrait, landscape, startServer, startBrowser, phonePage, open, until, object, tapWidget,
  interactiveWidgets, canvasPixels, cssRect, screenshot, fullscreenRect, overlaps,
} from './harness.mjs';

const kMinTarget = 44;

let server, browser;

before(async () => {
  server = await startServer();
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// The screens, each reached from the one before it.
const screens = [
  { name: 'title', reach: async () => {}, ready: (d) => object(d, 'Boton principal')?.active },
  { name: 'worlds', reach: (p) => tapWidget(p, 'Boton principal'), ready: (d) => object(d, 'Mundo 1')?.active },
  { name: 'levels', reach: (p) => tapWidget(p, 'Mundo 1'), ready: (d) => object(d, 'Nivel 1')?.active },
  {
    name: 'level', reach: (p) => tapWidget(p, 'Nivel 1'),
    // The character bar slides in from below the page a moment after the level opens.
    ready: (d) => d.scene === 'Gameplay' && object(d, 'Boton personaje 1')?.active &&
      object(d, 'Boton personaje 1').components.RectTransform.screenRect[1] >= 0,
  },
];

// The interactive widgets once nothing slides: two reads 500 ms apart put every centre in the
// same place (a pulsing button keeps its centre).
async function restingWidgets(page) {
  const key = (d) => JSON.stringify(interactiveWidgets(d).map((o) => {
    const [x, y, w, h] = o.components.RectTransform.screenRect;
    return [o.name, Math.round(x + w / 2), Math.round(y + h / 2)];
  }));
  let last = '';
  const end = Date.now() + 15000;
  for (;;) {
    const dump = await until(page, (d) => d.timeScale === 1, 'a live screen');
    const now = key(dump);
    if (now === last) return dump;
    if (Date.now() > end) throw new Error('the widgets never come to rest');
    last = now;
    await new Promise((r) => setTimeout(r, 500));
  }
}

// Each screen in turn at `size`: the problems `check` finds on its resting widgets.
async function problemsAt(size, check) {
  const page = await phonePage(browser.browser, size);
  try {
    await open(page, server.url);
    const problems = [];
    for (const s of screens) {
      await s.reach(page);
      await until(page, s.ready, `the ${s.name} screen`);
      const dump = await restingWidgets(page);
      const canvas = await canvasPixels(page);
      const control = await fullscreenRect(page);
      const where = `${size.width}x${size.height} ${s.name}`;
      for (const o of interactiveWidgets(dump)) {
        const r = cssRect(o.components.RectTransform.screenRect, canvas);
        const shown = `${r.width.toFixed(1)}x${r.height.toFixed(1)} at ` +
          `${r.left.toFixed(1)},${r.top.toFixed(1)}`;
        // Wholly outside: parked off the page until its panel slides in, so not shown.
        if (!overlaps(r, { left: 0, top: 0, width: size.width, height: size.height })) continue;
        for (const p of check(r, size, control)) problems.push(`${where}: "${o.name}" ${p} (${shown})`);
      }
      if (control && check === tooSmall && Math.min(control.width, control.height) < kMinTarget)
        problems.push(`${where}: the fullscreen control is ${control.width}x${control.height}`);
      await screenshot(page, `layout-${size.width}x${size.height}-${s.name}`);
    }
    if (problems.length) console.log(problems.join('\n'));
    return problems;
  } finally {
    await page.close();
  }
}

function cutOrCovered(r, size, control) {
  const found = [];
  if (r.left < -0.5 || r.top < -0.5 || r.left + r.width > size.width + 0.5 ||
      r.top + r.height > size.height + 0.5)
    found.push('is cut by the edge');
  if (control && overlaps(r, control)) found.push('is under the fullscreen control');
  return found;
}

function tooSmall(r) {
  return Math.min(r.width, r.height) < kMinTarget ? [`is under ${kMinTarget} CSS px`] : [];
}

for (const size of [portrait, landscape]) {
  const at = `${size.width}x${size.height}`;
  test(`no interactive widget is cut by the edge or covered at ${at}`, async () => {
    assert.deepEqual(await problemsAt(size, cutOrCovered), []);
  });
  test(`every interactive widget is at least ${kMinTarget} CSS px at ${at}`, async () => {
    assert.deepEqual(await problemsAt(size, tooSmall), []);
  });
}
