// The safe area of a phone with a notch and a home bar, in portrait and landscape: on every
// screen a player meets (screens.mjs), every widget a finger may tap lies inside it. Headless
// Chromium reports no insets, so the test gives the page's safe-area probe the insets of such a
// phone; the page passes them to the game as a real phone's env(safe-area-inset-*) would.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { portrait, landscape, overlaps } from './harness.mjs';
import { serveWalks, walks, walkScreens, shownBox } from './screens.mjs';

const run = serveWalks();

// CSS pixels: a notch and a home bar.
const phones = [
  { size: portrait, insets: { top: 47, right: 0, bottom: 34, left: 0 } },
  { size: landscape, insets: { top: 0, right: 47, bottom: 21, left: 47 } },
];

function giveInsets({ top, right, bottom, left }) {
  return (page) => page.evaluateOnNewDocument((css) => {
    document.addEventListener('DOMContentLoaded', () => {
      const style = document.createElement('style');
      style.textContent = css;
      document.head.appendChild(style);
    });
  }, `#safe-area { padding: ${top}px ${right}px ${bottom}px ${left}px !important; }`);
}

for (const { size, insets } of phones) {
  const at = `${size.width}x${size.height}`;
  test(`every tap target lies inside the safe area at ${at}`, async () => {
    const safe = {
      left: insets.left, top: insets.top, right: size.width - insets.right,
      bottom: size.height - insets.bottom,
    };
    // A widget wholly in the insets is parked there (waiting to slide in): the game neither
    // draws nor reaches it. Every other must lie wholly inside.
    const safeBox = {
      left: safe.left, top: safe.top, width: safe.right - safe.left, height: safe.bottom - safe.top,
    };
    const check = (page, step, targets) => targets.filter((t) => overlaps(t.box, safeBox) &&
      (t.box.left < safe.left - 0.5 || t.box.top < safe.top - 0.5 ||
       t.box.left + t.box.width > safe.right + 0.5 || t.box.top + t.box.height > safe.bottom + 0.5))
      .map((t) => `"${t.name}" outside the safe area (${shownBox(t.box)})`);
    const problems = [];
    for (const w of walks) {
      problems.push(...await walkScreens(run.browser.browser, run.server.url, size, w, check,
        'safe-area', giveInsets(insets)));
    }
    if (problems.length) console.log(problems.join('\n'));
    assert.deepEqual(problems, []);
  });
}
