// The save folder in the browser's storage when it is not there to be had: a page without
// storage (refused, private mode) or with a full one still plays and says once that progress
// will not be kept; a second tab of the game on the same origin plays without saving over the
// first; a damaged save in storage is taken as the desktop takes the same bytes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  root, landscape, startServer, startBrowser, phonePage, open, reload, waitReady, state, object,
  until, tapWidget,
} from './harness.mjs';

let server;

before(async () => {
  server = await startServer();
});

after(() => server?.stop());

const coins = (dump) => dump.statics['Ads.coins'];
const notices = (page) => page.gameLog.filter((l) => l.startsWith('resortera: '));

// Each case gets a browser (a profile, so a storage) of its own.
async function withBrowser(body) {
  const b = await startBrowser();
  try {
    await body(b.browser);
  } finally {
    await b.close();
  }
}

async function watchVideo(page) {
  const before = coins(await until(page, (d) => object(d, 'Boton video')?.active, 'the title'));
  await tapWidget(page, 'Boton video');
  await until(page, (d) => coins(d) === before + 50, 'the video to pay', 30000);
  return before + 50;
}

const refusals = [
  {
    name: 'storage refused',
    script: () => {
      IDBFactory.prototype.open = function () {
        throw new DOMException('The user denied permission to access the database.',
          'SecurityError');
      };
    },
    storage: 'not-kept',
  },
  {
    name: 'storage full',
    script: () => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    },
    storage: 'not-kept',
  },
];

for (const c of refusals) {
  test(`with ${c.name} the game still plays and says once that progress is not kept`,
    () => withBrowser(async (browser) => {
      const page = await phonePage(browser, landscape);
      await page.evaluateOnNewDocument(c.script);
      await open(page, server.url);
      await watchVideo(page);
      await watchVideo(page);
      const hooks = await page.evaluate(() => window.resortera.storage);
      assert.equal(hooks, c.storage);
      const said = notices(page);
      assert.equal(said.length, 1, 'one notice: ' + said.join(' | '));
      assert.match(said[0], /not be kept|no se conservará/);
      await page.close();
    }));
}

test('a second tab plays without saving, and the first keeps its own progress',
  () => withBrowser(async (browser) => {
    const first = await phonePage(browser, landscape);
    await open(first, server.url);
    const kept = await watchVideo(first);
    const second = await phonePage(browser, landscape);
    await open(second, server.url);
    assert.equal(await second.evaluate(() => window.resortera.storage), 'other-tab');
    assert.equal(notices(second).length, 1, 'the second tab says so once');
    assert.equal(coins(await state(second)), kept, 'it reads the saved progress');
    await watchVideo(second);
    await second.close();
    await reload(first);
    assert.equal(await first.evaluate(() => window.resortera.storage), 'saved');
    assert.equal(coins(await state(first)), kept, 'the second tab wrote nothing');
    assert.equal(await watchVideo(first), kept + 50, 'the first tab still saves');
    await reload(first);
    assert.equal(coins(await state(first)), kept + 50);
    await first.close();
  }));

// The native game on a data folder holding `files` (name -> bytes): its coins and the names it
// leaves in the folder (digits masked: names may carry a time).
function desktopTakes(files) {
  const binary = process.env.RESORTERA_NATIVE || path.join(root, 'build', 'resortera');
  assert.ok(existsSync(binary), `the desktop build is needed to compare with (${binary})`);
  const folder = mkdtempSync(path.join(tmpdir(), 'resortera-native-'));
  try {
    for (const [name, bytes] of Object.entries(files)) {
      writeFileSync(path.join(folder, name), Buffer.from(bytes));
    }
    const dumpFile = path.join(folder, 'dump.json.out');
    execFileSync(binary, ['--headless', '--frames', '30', '--data-dir', folder,
      '--dump-state', dumpFile], { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
    const dump = JSON.parse(execFileSync('cat', [dumpFile], { encoding: 'utf8' }));
    const names = readdirSync(folder).filter((n) => n !== 'dump.json.out');
    return { coins: coins(dump), names: names.map((n) => n.replace(/[0-9]/g, '#')).sort() };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

test('a damaged save in storage is taken as the desktop takes it', () => withBrowser(async (browser) => {
  const page = await phonePage(browser, landscape);
  await open(page, server.url);
  await watchVideo(page);
  // What a torn write or a bad disk could leave: the save's start, then noise.
  const damaged = Buffer.from([0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x02, 0x00, 0x00, 0x00, 0x42, 0x13, 0x37]);
  const files = await page.evaluate(async (bytes) => {
    FS.writeFile('/data/12122.yin', new Uint8Array(bytes));
    await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
    const all = {};
    for (const name of FS.readdir('/data')) {
      if (name !== '.' && name !== '..') all[name] = [...FS.readFile('/data/' + name)];
    }
    return all;
  }, [...damaged]);
  // Closed without a save of its own: the damaged bytes are what the next start finds.
  await page.close();
  const again = await phonePage(browser, landscape);
  await open(again, server.url);
  const dump = await until(again, (d) => d.scene === 'Menu', 'the menu');
  const names = await again.evaluate(() => FS.readdir('/data').filter((n) => n !== '.' && n !== '..'));
  const desktop = desktopTakes(files);
  assert.equal(coins(dump), desktop.coins, 'the same coins as the desktop');
  assert.deepEqual(names.map((n) => n.replace(/[0-9]/g, '#')).sort(), desktop.names,
    'the same files kept in the data folder');
  await again.close();
}));
