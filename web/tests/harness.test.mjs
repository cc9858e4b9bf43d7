// The harness against a page of its own (fixture/), so that a fault in serving, touching,
// capturing the sound or reading its pitch shows apart from the app's.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from './lib/server.mjs';
import { launch, newContext, consoleLines, VIEWPORTS } from './lib/browser.mjs';
import { touchSession, touchTogether, tap } from './lib/touch.mjs';
import { capturedSpectrum, centreOf, settle } from './lib/app_page.mjs';
import { peakNear, cents } from './lib/pitch.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
let server, browser;

before(async () => {
  server = await startServer([path.join(here, 'fixture')]);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function padCentres(page) {
  return page.$$eval('.pad', (pads) => pads.map((p) => {
    const r = p.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }));
}

for (const name of Object.keys(VIEWPORTS)) {
  describe(`harness, ${name} viewport`, () => {
    let context, page, console_, session, pads;
    const touch = VIEWPORTS[name].hasTouch;

    before(async () => {
      context = await newContext(browser, name);
      page = await context.newPage();
      console_ = consoleLines(page);
      await page.goto(server.url + 'tones.html');
      await console_.waitFor(/^tones: ready$/);
      session = await touchSession(page);
      pads = await padCentres(page);
    });
    after(() => context?.close());

    test('the page is cross-origin isolated, so that threads can run', async () => {
      assert.equal(await page.evaluate(() => crossOriginIsolated), true);
    });

    test('the safe area of the screen reaches the page', async () => {
      const left = await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--safe-area-left').trim());
      assert.equal(left, `${VIEWPORTS[name].safeArea.left}px`);
    });

    test('a held pad is captured at its pitch', async () => {
      await tap(page, session, pads[0], { touch, holdMs: 50 });  // starts the sound
      await settle(page);
      await page.evaluate(() => window.pianinoAudioTap.clear());
      await tap(page, session, pads[3], { touch, holdMs: 700 });
      const peak = peakNear(await capturedSpectrum(page), 440);
      assert.ok(peak.level > 0.5, `440 Hz is not the loudest: level ${peak.level}`);
      assert.ok(Math.abs(cents(peak.hz, 440)) < 10, `heard ${peak.hz} Hz`);
    });

    test('three fingers sound three pads together', async () => {
      await page.evaluate(() => window.pianinoAudioTap.clear());
      await touchTogether(session, pads.slice(0, 3), 700);
      const heard = await capturedSpectrum(page);
      for (const hz of [130.81, 164.81, 196.0]) {
        assert.ok(peakNear(heard, hz).level > 0.3, `${hz} Hz missing`);
      }
    });

    test('a point given in device pixels lands on the pad drawn there', async () => {
      const ratio = VIEWPORTS[name].deviceScaleFactor;
      const box = await page.$eval('.pad:nth-child(4)', (p) => { const r = p.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
      const canvas = { left: 0, top: 0, scale: 1 / ratio };
      const point = centreOf({ x: box[0] * ratio, y: box[1] * ratio, w: box[2] * ratio, h: box[3] * ratio }, canvas);
      assert.deepEqual(await page.evaluate(({ x, y }) => document.elementFromPoint(x, y).dataset.hz, point), '440.00');
    });
  });
}
