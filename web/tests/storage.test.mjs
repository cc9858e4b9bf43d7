// The data folder kept in the browser's storage (engine/storage/web/persistent_data.js), on a
// probe built here with the same file: what one visit writes, renames and removes, the next
// visit finds so, in the same profile only.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from './lib/server.mjs';
import { launch, newContext, consoleLines } from './lib/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const out = path.join(process.env.PIANINO_WEB_BUILD ?? path.join(here, '../../build-web'), 'web-tests/probe');
let server, browser;

before(async () => {
  fs.mkdirSync(out, { recursive: true });
  execFileSync('em++', ['-std=c++20', '-O1', path.join(here, 'fixture/storage_probe.cpp'),
                        '-o', path.join(out, 'probe.js'), '-lidbfs.js', '--pre-js',
                        path.join(here, '../../engine/storage/web/persistent_data.js')]);
  server = await startServer([path.join(here, 'fixture'), out]);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function visit(page, console_) {
  const from = console_.lines.length;
  await page.goto(server.url + 'storage.html');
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
