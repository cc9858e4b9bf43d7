// The app of the web build in headless chromium, in a phone viewport and a desktop one, played
// as a player would: the policy accepted by a touch, a key's pitch read from what the page
// played, a chord of three fingers, a take that outlives a reload, a song trained from its first
// group. Until the first touch the tests read the app through console lines only (the page's
// ?script= output), since any evaluate in the page counts as a user gesture and would start the
// sound for it.
//
// What the page gives the tests: index.html?script=NAME runs NAME (served beside it) through the
// headless driver's commands and prints each of its lines on the console; window.pianinoScript(
// TEXT) runs more lines the same way once the page is up; the canvas fills the viewport at the
// device's pixel ratio (one app pixel is one device pixel); the CSS variables --safe-area-top,
// -right, -bottom and -left stand for env(safe-area-inset-*) and give the screen its safe area.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from './lib/server.mjs';
import { launch, newContext, consoleLines, VIEWPORTS } from './lib/browser.mjs';
import { touchSession, touchTogether, tap } from './lib/touch.mjs';
import { capturedSpectrum, centreOf, dumpedObjects, settle } from './lib/app_page.mjs';
import { peakNear, cents, equalTempered } from './lib/pitch.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The page scripts/web made (PIANINO_WEB_PAGE: another build's page).
const page_ = process.env.PIANINO_WEB_PAGE ??
    path.join(process.env.PIANINO_WEB_BUILD ?? path.join(here, '../../build-web'), 'app');

let server, browser;
before(async () => {
  if (!fs.existsSync(path.join(page_, 'index.html'))) {
    throw new Error(`no web build at ${page_} (scripts/web builds it)`);
  }
  server = await startServer([page_, path.join(here, 'scripts')]);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The console lines between `start` and `end` (two echo lines of a script).
async function section(console_, start, end, from) {
  await console_.waitFor(end, { from, timeout: 60000 });
  const lines = console_.lines.slice(from);
  const first = lines.findIndex((l) => start.test(l));
  const last = lines.findIndex((l, i) => i > first && end.test(l));
  return dumpedObjects(lines.slice(first, last));
}

function litKeys(objects) {
  return objects.all().filter((o) => o.image?.sprite?.endsWith('_lit') && o.image.takesPointer);
}

for (const name of Object.keys(VIEWPORTS)) {
  describe(`the app, ${name} viewport`, () => {
    const viewport = VIEWPORTS[name];
    const touch = viewport.hasTouch;
    const canvas = { scale: 1 / viewport.deviceScaleFactor };
    let context, page, console_, session, located;
    const at = (object) => centreOf(object.rect, canvas);
    const touchKeys = (keys, ms) => touchTogether(session, keys.map((k) => at(located.find(k))), ms);

    before(async () => {
      context = await newContext(browser, name);
      page = await context.newPage();
      console_ = consoleLines(page);
      const started = Date.now();
      await page.goto(server.url + 'index.html?script=locate.txt');
      located = await section(console_, /^locate:$/, /^located$/, 0);
      console.log(`# ${name}: the first screen located ${Date.now() - started} ms after navigation`);
      session = await touchSession(page);
    });
    after(() => context?.close());

    test('the keyboard lies inside the screen\'s safe area', () => {
      const ratio = viewport.deviceScaleFactor;
      const left = located.find('left_octave').rect;
      const right = located.find('right_octave').rect;
      assert.ok(left.x >= viewport.safeArea.left * ratio, `the keys start at ${left.x}`);
      assert.ok(right.x + right.w <= (viewport.viewport.width - viewport.safeArea.right) * ratio + 0.5);
      assert.ok(left.y + left.h <= (viewport.viewport.height - viewport.safeArea.bottom) * ratio + 0.5);
    });

    test('a touch accepts the privacy policy and starts the sound', async () => {
      assert.equal(located.find('PolicyWindow').active, true, 'a first launch shows the policy');
      await tap(page, session, at(located.find('AcceptButton')), { touch });
      await settle(page);
      assert.deepEqual(await page.evaluate(() => window.pianinoAudioTap.states()), ['running']);
    });

    test('the key of A4 sounds 440 Hz', async () => {
      await tap(page, session, at(located.find('octave_up')), { touch });  // c4..b5
      await settle(page);
      await page.evaluate(() => window.pianinoAudioTap.clear());
      await tap(page, session, at(located.find('left_octave/btn_a')), { touch, holdMs: 900 });
      const peak = peakNear(await capturedSpectrum(page), 440);
      assert.ok(peak.level > 0.2, `no 440 Hz in what was played (level ${peak.level})`);
      assert.ok(Math.abs(cents(peak.hz, 440)) <= 10, `A4 sounded ${peak.hz.toFixed(2)} Hz`);
      await tap(page, session, at(located.find('octave_down')), { touch });
    });

    test('three fingers on C3, E3 and G3 sound together', async () => {
      await settle(page);
      await page.evaluate(() => window.pianinoAudioTap.clear());
      await touchKeys(['right_octave/btn_c', 'right_octave/btn_e', 'right_octave/btn_g'], 900);
      const heard = await capturedSpectrum(page);
      // C3's sample is strongest an octave up: either partial counts for it.
      const c3 = Math.max(peakNear(heard, equalTempered(48)).level, peakNear(heard, equalTempered(60)).level);
      assert.ok(c3 > 0.05, `C3 missing (${c3})`);
      for (const midi of [52, 55]) {
        const { level } = peakNear(heard, equalTempered(midi));
        assert.ok(level > 0.05, `${equalTempered(midi).toFixed(1)} Hz missing (${level})`);
      }
    });

    test('a song trains from its first group', async () => {
      const from = console_.lines.length;
      await page.evaluate((text) => window.pianinoScript(text),
                          fs.readFileSync(path.join(here, 'scripts/train_first_song.txt'), 'utf8'));
      const first = litKeys(await section(console_, /^lit:$/, /^end of lit$/, from));
      assert.ok(first.length > 0, 'the first group lights keys');
      await touchKeys(first.map((k) => k.path), 200);
      const next = console_.lines.length;
      await page.evaluate((text) => window.pianinoScript(text),
                          fs.readFileSync(path.join(here, 'scripts/lit_keys.txt'), 'utf8'));
      const second = litKeys(await section(console_, /^lit:$/, /^end of lit$/, next));
      assert.notDeepEqual(second.map((k) => k.path), first.map((k) => k.path),
                          'the first group, pressed, gives way to the next');
      await page.evaluate(() => window.pianinoScript('click songs_close\nwait 0.5\n'));
    });

    test('a take recorded and listed survives a reload', async () => {
      const record = at(located.find('btn_record'));
      await tap(page, session, record, { touch });
      await touchKeys(['left_octave/btn_c'], 500);
      await tap(page, session, record, { touch });
      await page.waitForTimeout(1500);  // saved, and the storage synced
      const from = console_.lines.length;
      await page.goto(server.url + 'index.html?script=after_reload.txt');
      const after = await section(console_, /^reloaded:$/, /^listed$/, from);
      const policy = after.all().find((o) => o.path.endsWith('PolicyWindow'));
      assert.ok(!policy || !policy.active, 'the policy, once accepted, stays accepted');
      const rows = after.all().filter((o) => /parenlRecList\/[^/]+$/.test(o.path) && o.active);
      assert.equal(rows.length, 1, 'the take is listed after the reload');
    });
  });
}
