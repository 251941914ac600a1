// The browser build's targets, measured in headless Chromium on this machine (scripts/web-bench.sh
// runs it; not a test). Each ends in a line `goal NAME VALUE TARGET ok|short`:
//   first_visit_transfer_mb  bytes on the wire (gzip as served) until the first frame shows
//   first_frame_cold_s       navigation to the first presented frame, empty profile (median of 3)
//   first_frame_warm_s       the same from the service worker's copy (median of 3)
//   blast_fps                presented frames a second over 10 s from the launch on level 264
//                            (its two tanks go off), 844x390 at a pixel ratio of 3
//   work_per_frame_ratio     the game's own work per frame (update and physics, no drawing:
//                            headless runs) in the browser over the native build, on the same
//                            scripted play (the solver's shot and a restart from the result screen, 12 times):
//                            the cost of the frames between two run lengths, fastest of several
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  root, landscape, startServer, startBrowser, phonePage, waitReady, state,
} from './harness.mjs';

const kLevel = 264;
const native = process.env.RESORTERA_NATIVE || path.join(root, 'build', 'resortera');

function goal(name, value, target, higherIsBetter = false) {
  const ok = higherIsBetter ? value >= target : value <= target;
  console.log(`goal ${name} ${value.toFixed(3)} ${target} ${ok ? 'ok' : 'short'}`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const kCycles = 12;
const kCycleSeconds = 20;

// The solver's winning attempt on the level, as a script of its shots (level264.json), and the
// same shot won again after a restart from the result screen, kCycles times (level264-loop.json).
function solvedScripts(folder) {
  const out = path.join(folder, 'solved.json');
  execFileSync(native, ['solve', '--level', String(kLevel), '--out', out], { stdio: 'ignore' });
  const recording = JSON.parse(readFileSync(out, 'utf8'));
  // A last check 20 s on keeps the run (and its frames) going through the blast.
  const check = { t: 20, expect: { path: 'scene', equals: 'Gameplay' } };
  writeFileSync(path.join(folder, 'level264.json'),
    JSON.stringify({ events: [...recording.events, check] }));
  const events = [];
  for (let i = 0; i < kCycles; ++i) {
    const t = 5 + i * kCycleSeconds;
    for (const e of recording.events) events.push({ t, shoot: e.shoot });
    events.push({ t: t + 10, click: 'Boton continuar' }, { t: t + 14, click: 'Boton reiniciar' });
  }
  writeFileSync(path.join(folder, 'level264-loop.json'), JSON.stringify({ events }));
  return recording;
}

async function firstVisit(server) {
  const b = await startBrowser();
  try {
    const page = await phonePage(b.browser, landscape);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    let bytes = 0;
    const files = new Map();
    const urls = new Map();
    cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
    cdp.on('Network.loadingFinished', (e) => {
      bytes += e.encodedDataLength;
      const name = path.basename(new URL(urls.get(e.requestId) || 'http://x/?').pathname) || 'page';
      files.set(name, (files.get(name) || 0) + e.encodedDataLength);
    });
    await page.goto(server.url, { waitUntil: 'load' });
    await waitReady(page);
    const cold = await page.evaluate(() => window.resortera.firstFrameMs);
    const shown = [...files].sort((a, c) => c[1] - a[1]).slice(0, 6)
      .map(([n, v]) => `${n} ${(v / 1e6).toFixed(2)} MB`).join(', ');
    console.log(`first visit: ${shown}`);
    return { mb: bytes / 1e6, coldMs: cold };
  } finally {
    await b.close();
  }
}

async function coldStart(server) {
  const b = await startBrowser();
  try {
    const page = await phonePage(b.browser, landscape);
    await page.goto(server.url, { waitUntil: 'load' });
    await waitReady(page);
    return await page.evaluate(() => window.resortera.firstFrameMs);
  } finally {
    await b.close();
  }
}

async function warmStarts(server, runs) {
  const b = await startBrowser();
  try {
    const page = await phonePage(b.browser, landscape);
    await page.goto(server.url, { waitUntil: 'load' });
    await waitReady(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const times = [];
    for (let i = 0; i <= runs; ++i) {
      await page.reload({ waitUntil: 'load' });
      await waitReady(page);
      const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
      if (controlled && i > 0) times.push(await page.evaluate(() => window.resortera.firstFrameMs));
    }
    return times;
  } finally {
    await b.close();
  }
}

async function blastFps(server) {
  const b = await startBrowser();
  try {
    const page = await phonePage(b.browser, { ...landscape, deviceScaleFactor: 3 });
    await page.goto(`${server.url}?level=${kLevel}&script=test-files/level264.json`,
      { waitUntil: 'load' });
    await waitReady(page);
    // From the launch: the character leaves the queue.
    const end = Date.now() + 60000;
    let dump = await state(page);
    const spawn = dump.statics['CanvasGameManager.spawn'];
    while (dump.statics['CanvasGameManager.spawn'] === spawn && Date.now() < end) {
      await new Promise((r) => setTimeout(r, 50));
      dump = await state(page);
    }
    if (process.env.RESORTERA_BENCH_SHOTS) {
      await new Promise((r) => setTimeout(r, 1500));
      await page.screenshot({ path: path.join(process.env.RESORTERA_BENCH_SHOTS, 'blast.png') });
    }
    // The game's own frame count: one per presented frame.
    const frames = await page.evaluate(() => new Promise((resolve) => {
      const first = JSON.parse(window.resortera.dumpState()).frame;
      const start = performance.now();
      setTimeout(() => resolve({
        n: JSON.parse(window.resortera.dumpState()).frame - first,
        seconds: (performance.now() - start) / 1000,
      }), 10000);
    }));
    const after = await state(page);
    console.log(`blast: ${frames.n} game frames in ${frames.seconds.toFixed(2)} s; ` +
      `enemies left ${after.statics.enemiesLeft}, run still going: ${after.scene === 'Gameplay'}`);
    return frames.n / frames.seconds;
  } finally {
    await b.close();
  }
}

function nativeRunMs(folder, frames) {
  const args = ['--headless', '--level', String(kLevel), '--script',
    path.join(folder, 'level264-loop.json'), '--seed', '1', '--dt', '0.02', '--frames',
    String(frames)];
  const times = [];
  for (let i = 0; i < 7; ++i) {
    const start = process.hrtime.bigint();
    // Exit 3: a later cycle's shot does not win as the first did, so its clicks find nothing;
    // the frames run all the same, in both builds alike.
    const run = spawnSync(native, args, { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: '' } });
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (run.status !== 0 && run.status !== 3) throw new Error(`the native run failed: ${run.status}`);
  }
  return Math.min(...times);
}

async function browserRunMs(server, frames) {
  const b = await startBrowser();
  try {
    const times = [];
    for (let i = 0; i < 5; ++i) {
      const page = await phonePage(b.browser, landscape);
      await page.goto(`${server.url}?headless&level=${kLevel}&script=test-files/level264-loop.json` +
        `&seed=1&dt=0.02&frames=${frames}`, { waitUntil: 'load' });
      await page.waitForFunction(() => window.resortera.runMs !== null, { timeout: 120000 });
      times.push(await page.evaluate(() => window.resortera.runMs));
      await page.close();
    }
    return Math.min(...times);
  } finally {
    await b.close();
  }
}

const folder = mkdtempSync(path.join(tmpdir(), 'resortera-bench-'));
const server = await startServer(folder);
try {
  solvedScripts(folder);
  const visit = await firstVisit(server);
  goal('first_visit_transfer_mb', visit.mb, 8);
  const colds = [visit.coldMs, await coldStart(server), await coldStart(server)];
  console.log(`cold first frames: ${colds.map((t) => t.toFixed(0)).join(', ')} ms`);
  goal('first_frame_cold_s', median(colds) / 1000, 4);
  const warms = await warmStarts(server, 3);
  console.log(`warm first frames: ${warms.map((t) => t.toFixed(0)).join(', ')} ms`);
  goal('first_frame_warm_s', median(warms) / 1000, 1.5);
  goal('blast_fps', await blastFps(server), 55, true);
  // The frames of the cycles after the first second of the first (the start-up's cost is the
  // same in both runs and drops out).
  const short = 50, long = kCycles * kCycleSeconds * 50;
  const nativeMs = (nativeRunMs(folder, long) - nativeRunMs(folder, short)) / (long - short);
  const browserMs = (await browserRunMs(server, long) - await browserRunMs(server, short)) /
    (long - short);
  console.log(`work per frame: native ${nativeMs.toFixed(3)} ms, browser ${browserMs.toFixed(3)} ms`);
  goal('work_per_frame_ratio', browserMs / nativeMs, 2);
} finally {
  server.stop();
  rmSync(folder, { recursive: true, force: true });
}
