// A player's first visit on a phone, touch only: the title, the reward video paid and kept
// across a reload, a level opened through the menu and a character launched from the
// slingshot, a pinch that zooms and the browser's back gesture as the back key, a scripted win
// whose unlocked level survives a reload, an installable page, and a reload with the network
// cut that still starts the game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, copyFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  root, portrait, landscape, startServer, startBrowser, phonePage, open, reload, waitReady, state,
  object, until, tapWidget, drag, screenshot, canvasPixels,
} from './harness.mjs';

let server, browser, files;

before(async () => {
  files = mkdtempSync(path.join(tmpdir(), 'resortera-test-files-'));
  copyFileSync(path.join(root, 'tests', 'web', 'scripts', 'menu_level1_win.json'),
    path.join(files, 'menu_level1_win.json'));
  server = await startServer(files);
  browser = await startBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
  if (files) rmSync(files, { recursive: true, force: true });
});

const coins = (dump) => dump.statics['Ads.coins'];

// A fresh phone page for `body`, closed afterwards whatever happens: a page left open would be
// a second tab of the game and keep the next one from saving.
async function withPage(body, size = landscape) {
  const page = await phonePage(browser.browser, size);
  try {
    await body(page);
  } finally {
    await page.close();
  }
}

// World coordinates to CSS pixels (top-left) through the main camera, whose view is the
// canvas in landscape and a band across it in portrait (mainCamera.view, canvas pixels from the
// bottom-left).
async function worldToCss(page, dump, [wx, wy]) {
  const canvas = await canvasPixels(page);
  const [vx, vy, vw, vh] = dump.mainCamera.view;
  const pixelsPerUnit = vh / (2 * dump.mainCamera.orthographicSize);
  const [cx, cy] = dump.mainCamera.position;
  const px = vx + vw / 2 + (wx - cx) * pixelsPerUnit;
  const py = vy + vh / 2 + (wy - cy) * pixelsPerUnit;
  return { x: px * canvas.cssWidth / canvas.width, y: (canvas.height - py) * canvas.cssHeight / canvas.height };
}

test('the title appears; the reward video pays its coins, and a reload keeps them', () => withPage(async (page) => {
  await open(page, server.url);
  let dump = await until(page, (d) => d.scene === 'Menu' && object(d, 'Boton principal')?.active,
    'the title page');
  await screenshot(page, 'title-landscape');
  const before = coins(dump);
  await tapWidget(page, 'Boton video');
  await until(page, (d) => coins(d) === before + 50, 'the video to pay its 50 coins', 30000);
  await screenshot(page, 'title-after-video');
  await reload(page);
  dump = await state(page);
  assert.equal(coins(dump), before + 50, 'the coins survive a reload');
}));

for (const [shape, size] of [['landscape', landscape], ['portrait', portrait]])
test(`play, world 1 and level 1 open the level; a tap and a drag launch the first character (${shape})`,
  () => withPage(async (page) => {
    await open(page, server.url);
    await tapWidget(page, 'Boton principal');
    await tapWidget(page, 'Mundo 1');
    await tapWidget(page, 'Nivel 1');
    let dump = await until(page, (d) => d.scene === 'Gameplay' &&
      d.statics['LevelManager.nivel'] === 1, 'level 1 to open');
    await tapWidget(page, 'Boton personaje 1');
    // The character sits in the slingshot once the camera has come to it.
    dump = await until(page, (d) => {
      const ball = d.objects.find((o) => o.active && o.components.Ball &&
        o.name === `Pelota ${d.statics['CanvasGameManager.spawn'] - 1}`);
      return ball && Math.hypot(ball.position[0] - ball.components.Ball.anchorPos[0],
        ball.position[1] - ball.components.Ball.anchorPos[1]) < 0.05;
    }, 'the character in the slingshot');
    await new Promise((r) => setTimeout(r, 1500));
    dump = await state(page);
    const spawn = dump.statics['CanvasGameManager.spawn'];
    const ball = object(dump, `Pelota ${spawn - 1}`);
    const from = await worldToCss(page, dump, ball.components.Ball.anchorPos);
    const [ax, ay] = ball.components.Ball.anchorPos;
    const to = await worldToCss(page, dump, [ax - 2.4, ay - 0.8]);
    await screenshot(page, `level1-${shape}`);
    await drag(page, from, to);
    dump = await until(page, (d) => d.statics['CanvasGameManager.spawn'] === spawn - 1,
      'the launch to take the character from the queue');
    await new Promise((r) => setTimeout(r, 400));
    await screenshot(page, `level1-launched-${shape}`);
  }, size));

// Two fingers on the screen, `from` apart to `to` apart around `centre` (CSS pixels).
async function pinch(page, centre, from, to, steps = 10) {
  const cdp = await page.createCDPSession();
  const points = (gap) => [
    { x: centre.x - gap / 2, y: centre.y, id: 1 }, { x: centre.x + gap / 2, y: centre.y, id: 2 },
  ];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
  for (let i = 1; i <= steps; ++i) {
    await new Promise((r) => setTimeout(r, 30));
    await cdp.send('Input.dispatchTouchEvent', {
      type: 'touchMove', touchPoints: points(from + (to - from) * i / steps),
    });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

test('the canvas follows a rotation at the device\'s pixel ratio', () => withPage(async (page) => {
  await page.emulate({ viewport: { ...portrait, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile resortera-test' });
  await open(page, server.url);
  for (const size of [portrait, landscape]) {
    await page.setViewport({ ...size, isMobile: true, hasTouch: true });
    await page.waitForFunction((w, h) => {
      const c = document.getElementById('canvas');
      return c.width === w && c.height === h;
    }, { timeout: 10000 }, size.width * size.deviceScaleFactor, size.height * size.deviceScaleFactor);
    // The game lays its widgets out for the new shape: the play button at the middle.
    const canvas = await canvasPixels(page);
    const dump = await until(page, (d) => {
      const [x, y, w, h] = object(d, 'Boton principal').components.RectTransform.screenRect;
      return Math.abs(x + w / 2 - canvas.width / 2) < 2 && y + h <= canvas.height;
    }, `the title laid out at ${size.width}x${size.height}`);
    assert.ok(dump);
    await screenshot(page, `rotated-${size.width}x${size.height}`);
  }
}));

test('in a level a pinch zooms the camera and the back gesture opens and closes the pause',
  () => withPage(async (page) => {
    await open(page, server.url + '?level=1');
    await tapWidget(page, 'Boton personaje 1');
    await new Promise((r) => setTimeout(r, 2500));  // the camera glides to the slingshot
    const before = (await state(page)).mainCamera.orthographicSize;
    // Fingers closing in: the view widens (a larger orthographic size).
    await pinch(page, { x: 600, y: 150 }, 300, 60);
    const zoomed = await until(page, (d) => d.mainCamera.orthographicSize > before + 1,
      'fingers closing in to widen the view');
    await screenshot(page, 'level1-pinched');
    assert.ok(zoomed.mainCamera.orthographicSize > before + 1);
    const pause = (d) => object(d, 'Pausa')?.active === true;
    await page.evaluate(() => history.back());
    await until(page, pause, 'the back gesture to open the pause');
    await screenshot(page, 'pause-by-back');
    await page.evaluate(() => history.back());
    await until(page, (d) => !pause(d), 'a second back gesture to close it');
    assert.equal(new URL(page.url()).pathname, '/', 'the page stays');
  }));

test('a scripted win reaches the result screen, and the unlocked level survives a reload',
  () => withPage(async (page) => {
    await page.goto(server.url + '?script=test-files/menu_level1_win.json', { waitUntil: 'load' });
    await page.waitForFunction(() => window.resortera.exitCode !== null, { timeout: 60000 });
    const result = await page.evaluate(() => window.resortera.exitCode);
    assert.equal(result, 0, 'every expectation of the script holds: ' +
      page.gameLog.filter((l) => /script|expect/.test(l)).join('\n'));
    const dump = await state(page);
    assert.equal(object(dump, 'Hud resultado')?.active, true, 'the result screen shows');
    await screenshot(page, 'result-screen');
    await open(page, server.url);
    await tapWidget(page, 'Boton principal');
    await tapWidget(page, 'Mundo 1');
    const select = await until(page, (d) => object(d, 'Nivel 1')?.active, 'the level select');
    assert.equal(object(select, 'Nivel 2').components.Button.interactable, true,
      'level 2 is open after the reload');
    await screenshot(page, 'level-select-after-win');
  }));

test('the page can be installed: Chromium finds its manifest, icons and service worker sound',
  () => withPage(async (page) => {
    await open(page, server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses');
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Resortera');
    assert.ok(parsed.icons.some((i) => i.sizes === '512x512'), 'a 512 px icon');
    for (const icon of parsed.icons) {
      const reply = await page.evaluate((src) => fetch(src).then((r) => r.status), icon.src);
      assert.equal(reply, 200, `icon ${icon.src} is served`);
    }
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'no installability errors');
    await cdp.detach();
  }));

test('with the network cut after the first visit, a reload still starts the game', () => withPage(async (page) => {
  await open(page, server.url);
  // The service worker has the build once it controls the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await reload(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.setOfflineMode(true);
  await reload(page);
  const dump = await until(page, (d) => d.scene === 'Menu', 'the menu offline');
  assert.equal(dump.scene, 'Menu');
  await screenshot(page, 'offline-title');
  await page.setOfflineMode(false);
}));
