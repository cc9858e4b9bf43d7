// The hint to turn a phone held upright (layout/web/turn_hint.js) on a probe page built here: it
// covers a touch screen in portrait, and nothing else, and goes when the phone is turned.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { consoleLines } from './lib/browser.mjs';
import { serveProbe } from './lib/probe.mjs';

let probe, browser;
before(async () => {
  probe = await serveProbe('turn_hint_probe', ['web/tests/fixture/empty_main.cpp', '--pre-js', 'layout/web/turn_hint.js']);
  ({ browser } = probe);
});
after(() => probe?.close());

async function hintShown(options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await page.goto(probe.url + 'turn_hint.html');
  await console_.waitFor(/^hint: ready$/);
  const shown = () => page.evaluate(() => {
    const box = document.getElementById('turn-hint').getBoundingClientRect();
    return box.width >= innerWidth && box.height >= innerHeight;
  });
  return { context, page, shown };
}

test('the hint covers a phone held upright, and only that', async () => {
  const cases = [
    ['phone upright', { viewport: { width: 360, height: 780 }, isMobile: true, hasTouch: true }, true],
    ['phone sideways', { viewport: { width: 780, height: 360 }, isMobile: true, hasTouch: true }, false],
    ['narrow desktop window', { viewport: { width: 500, height: 900 } }, false],
  ];
  for (const [name, options, expected] of cases) {
    const { context, shown } = await hintShown(options);
    assert.equal(await shown(), expected, name);
    await context.close();
  }
});

test('turning the phone takes the hint away', async () => {
  const { context, page, shown } = await hintShown({ viewport: { width: 360, height: 780 }, isMobile: true, hasTouch: true });
  assert.equal(await shown(), true);
  await page.setViewportSize({ width: 780, height: 360 });
  assert.equal(await shown(), false);
  await context.close();
});
