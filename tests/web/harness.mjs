// What the browser tests share: the page served from build-web/ on this machine, a headless
// Chromium in a fresh profile (found on PATH or named by RESORTERA_CHROMIUM), pages emulating
// a phone with touch input only, and the game's state read from window.resortera.
//
// Positions: the state dump gives widget screenRects in canvas pixels from the bottom-left
// ([x, y, width, height]); taps take CSS pixels from the top-left, so Center() converts with
// the canvas's own size and the device pixel ratio.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');
export const buildDir = process.env.RESORTERA_WEB_BUILD || path.join(root, 'build-web');
export const shotsDir = process.env.RESORTERA_WEB_SHOTS || path.join(buildDir, 'test-shots');

export const portrait = { width: 390, height: 844, deviceScaleFactor: 3 };
export const landscape = { width: 844, height: 390, deviceScaleFactor: 3 };
// A 20:9 phone held sideways.
export const wideLandscape = { width: 915, height: 412, deviceScaleFactor: 3 };

function findChromium() {
  if (process.env.RESORTERA_CHROMIUM) return process.env.RESORTERA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH (set RESORTERA_CHROMIUM)');
}

// Serves build-web/ (and `extra`, a folder of test files, at /test-files/) on 127.0.0.1.
export async function startServer(extra) {
  const args = [path.join(root, 'web', 'serve.py'), buildDir, '0'];
  if (extra) args.push(extra);
  const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
    server.stdout.on('data', (data) => {
      const m = /127\.0\.0\.1:(\d+)\//.exec(String(data));
      if (m) resolve(Number(m[1]));
    });
  });
  // Never outlives this process, even one that ends on an error.
  process.on('exit', () => server.kill());
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

// A browser with a profile of its own, removed on close. Storage lives as long as it.
export async function startBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'resortera-profile-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, userDataDir: profile, args,
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page that looks like a phone of `size` (CSS pixels and pixel ratio), touch only.
export async function phonePage(browser, size = portrait) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.emulate({
    viewport: { ...size, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile resortera-test',
  });
  page.gameLog = log;
  return page;
}

export async function waitReady(page, timeout = 30000) {
  await page.waitForFunction(() => window.resortera && window.resortera.ready, { timeout });
}

// Waits until the last save has reached storage: the write-through takes a few ms, and a page
// left within them loses that save.
async function saved(page) {
  await page.waitForFunction(() => !(window.resortera && window.resortera.writing));
}

export async function reload(page) {
  await saved(page);
  await page.reload({ waitUntil: 'load' });
  await waitReady(page);
}

export async function open(page, url, timeout) {
  await saved(page);
  await page.goto(url, { waitUntil: 'load' });
  await waitReady(page, timeout);
}

// The --dump-state JSON of the running game.
export async function state(page) {
  return JSON.parse(await page.evaluate(() => window.resortera.dumpState()));
}

export function object(dump, name) {
  return dump.objects.find((o) => o.name === name);
}

// The active object of that name (several screens have a "Cerrar"), else the first of it.
export function shownObject(dump, name) {
  return dump.objects.find((o) => o.name === name && o.active) || object(dump, name);
}

// Active widgets with an interactable button, with their rects.
export function interactiveWidgets(dump) {
  return dump.objects.filter((o) => o.active && o.components.Button &&
    o.components.Button.interactable && o.components.RectTransform);
}

export async function canvasPixels(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
}

// The CSS rect (top-left origin) of a screenRect in canvas pixels (bottom-left origin).
export function cssRect(screenRect, canvas) {
  const sx = canvas.cssWidth / canvas.width, sy = canvas.cssHeight / canvas.height;
  const [x, y, w, h] = screenRect;
  return { left: x * sx, top: (canvas.height - y - h) * sy, width: w * sx, height: h * sy };
}

// Waits until `test(dump)` holds, reading the state every 100 ms; the last dump.
export async function until(page, test, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let dump;
  while (Date.now() < end) {
    dump = await state(page);
    if (test(dump)) return dump;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}`);
}

// The page's fullscreen control's CSS box, or null while it is hidden.
export async function fullscreenRect(page) {
  return page.evaluate(() => {
    const b = document.getElementById('fullscreen');
    if (b.hidden) return null;
    const r = b.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

export const overlaps = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width &&
  a.top < b.top + b.height && b.top < a.top + a.height;

// Taps the centre of the named widget once it is active, interactable, wholly on the canvas and
// at rest (its centre still for 300 ms: panels and bars slide in; a pulsing button keeps its
// centre), as a player's finger waits for it. `live` says the game runs at its pace (the
// lose screen leaves time a little slowed).
export async function tapWidget(page, name, live = (d) => d.timeScale === 1) {
  const tappable = (d) => {
    const o = shownObject(d, name);
    return o && o.active && (!o.components.Button || o.components.Button.interactable) ? o : null;
  };
  const centre = ([x, y, w, h]) => [x + w / 2, y + h / 2];
  let last = null;
  const end = Date.now() + 20000;
  for (;;) {
    const dump = await until(page, tappable, `${name} to be tappable`);
    const rect = tappable(dump).components.RectTransform.screenRect;
    const canvas = await canvasPixels(page);
    const c = centre(rect);
    const onCanvas = rect[0] >= 0 && rect[1] >= 0 && rect[0] + rect[2] <= canvas.width &&
      rect[1] + rect[3] <= canvas.height;
    if (onCanvas && live(dump) && last &&
        Math.hypot(c[0] - last[0], c[1] - last[1]) < 1) {
      const css = cssRect(rect, canvas);
      await page.touchscreen.tap(css.left + css.width / 2, css.top + css.height / 2);
      return;
    }
    if (Date.now() > end) throw new Error(`${name} never comes to rest`);
    last = c;
    await new Promise((r) => setTimeout(r, 300));
  }
}

// One finger from `from` to `to` (CSS pixels) in `steps` moves, a frame apart.
export async function drag(page, from, to, steps = 12) {
  const cdp = await page.createCDPSession();
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }],
  });
  await touch('touchStart', from);
  for (let i = 1; i <= steps; ++i) {
    await new Promise((r) => setTimeout(r, 20));
    await touch('touchMove', {
      x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps,
    });
  }
  await new Promise((r) => setTimeout(r, 50));
  await touch('touchEnd', to);
  await cdp.detach();
}

export async function screenshot(page, name) {
  mkdirSync(shotsDir, { recursive: true });
  const file = path.join(shotsDir, name + '.png');
  await page.screenshot({ path: file });
  return file;
}

export function writeTestFile(folder, name, text) {
  writeFileSync(path.join(folder, name), text);
}
