// The page's fullscreen control against the game's own controls, on every screen a player
// meets (screens.mjs) at phone sizes in both shapes: wherever the control shows it covers no
// widget a finger may tap (a button, dimmed or not, or a slider); it shows on the first screen,
// where a touch tap reaches it; and each screen's main button takes a touch tap, which leads to
// the next.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { portrait, landscape, wideLandscape, fullscreenRect, overlaps } from './harness.mjs';
import { serveWalks, walks, walkScreens, visible, shownBox } from './screens.mjs';

const run = serveWalks();

async function check(page, step, targets) {
  const size = page.viewport();
  const control = await fullscreenRect(page);
  const problems = targets.filter((t) => control && visible(t.box, size) && overlaps(t.box, control))
    .map((t) => `"${t.name}" under the fullscreen control (${shownBox(t.box)})`);
  if (step.firstScreen) {
    assert.ok(control, `the fullscreen control shows on the first screen`);
    await page.touchscreen.tap(control.left + control.width / 2, control.top + control.height / 2);
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => document.fullscreenElement === null &&
      !document.getElementById('fullscreen').hidden, { timeout: 5000 });
  }
  return problems;
}

for (const size of [portrait, landscape, wideLandscape]) {
  test(`the fullscreen control covers no game control at ${size.width}x${size.height}`,
    async () => {
      const problems = [];
      for (const w of walks) {
        problems.push(...await walkScreens(run.browser.browser, run.server.url, size, w, check,
          'fullscreen'));
      }
      if (problems.length) console.log(problems.join('\n'));
      assert.deepEqual(problems, []);
    });
}
