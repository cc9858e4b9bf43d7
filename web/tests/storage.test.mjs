// The data folder kept in the browser's storage (engine/storage/web/persistent_data.js), on a
// probe built here with the same file: what one visit writes, renames and removes, the next
// visit finds so, in the same profile only.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { newContext, consoleLines } from './lib/browser.mjs';
import { serveProbe } from './lib/probe.mjs';

let probe, browser;
before(async () => {
  probe = await serveProbe('storage_probe', ['web/tests/fixture/storage_probe.cpp', '-lidbfs.js',
                                             '--pre-js', 'engine/storage/web/persistent_data.js']);
  ({ browser } = probe);
});
after(() => probe?.close());

async function visit(page, console_) {
  const from = console_.lines.length;
  await page.goto(probe.url + 'storage.html');
  await console_.waitFor(/^probe: written$/, { from });
  const seen = console_.lines.slice(from).find((l) => l.startsWith('probe: ') && l.includes('visits'));
  // The sync starts once the task that wrote has ended; IndexedDB then takes a few milliseconds.
  await page.waitForTimeout(300);
  return seen;
}

test('what a visit leaves in the data folder the next visit finds, changes and removals included', async () => {
  const context = await newContext(browser, 'desktop');
  const page = await context.newPage();
  const console_ = consoleLines(page);
  assert.equal(await visit(page, console_), 'probe: 0 visits, scratch gone');
  assert.equal(await visit(page, console_), 'probe: 1 visits, scratch kept');
  assert.equal(await visit(page, console_), 'probe: 2 visits, scratch gone');
  assert.ok(!console_.lines.some((l) => /could not/.test(l)), console_.lines.join('\n'));
  await context.close();
});

test('another profile starts with an empty data folder', async () => {
  const context = await newContext(browser, 'desktop');
  const page = await context.newPage();
  assert.equal(await visit(page, consoleLines(page)), 'probe: 0 visits, scratch gone');
  await context.close();
});
