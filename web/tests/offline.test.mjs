// The page installs and runs offline (packaging/web): its manifest is read, and once the service
// worker has kept what one visit fetched, the page loads again with no network, still cross-origin
// isolated, a file fetched after the page was up included; a new build's worker drops the old
// build's cache.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startServer } from './lib/server.mjs';
import { launch, consoleLines } from './lib/browser.mjs';
import { repository } from './lib/probe.mjs';

let server, browser;
before(async () => {
  server = await startServer([path.join(repository, 'web/tests/fixture/offline'), path.join(repository, 'packaging/web'),
                              path.join(repository, 'assets/Resources/Icon')]);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function visit(page, console_, address) {
  const from = console_.lines.length;
  await page.goto(address);
  return console_.waitFor(/^offline: /, { from });
}

test('after one visit the page loads and runs offline, still isolated', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const console_ = consoleLines(page);
  assert.match(await visit(page, console_, server.url), /^offline: isolated true, controlled (true|false), later fetched/);
  await context.setOffline(true);
  assert.equal(await visit(page, console_, server.url + '?script=any.txt'),
               'offline: isolated true, controlled true, later fetched after the page was up');
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((a) => a.json()));
  assert.equal(manifest.name, 'Pianino');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(await page.evaluate((src) => fetch(src).then((a) => a.ok), manifest.icons[0].src), true, 'the icon is kept too');
  await context.close();
});

test('a new build keeps its own files and drops the old build\'s', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await visit(page, console_, server.url + 'index.html?build=1');
  assert.deepEqual(await page.evaluate(() => caches.keys()), ['pianino-1']);
  await visit(page, console_, server.url + 'index.html?build=2');
  await page.waitForFunction(() => caches.keys().then((k) => k.length === 1 && k[0] === 'pianino-2'), null, { timeout: 10000 });
  await context.close();
});

test('a failed answer is not kept', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await visit(page, console_, server.url);
  assert.equal(await page.evaluate(() => fetch('missing.txt').then((a) => a.status)), 404);
  const kept = await page.evaluate(() => caches.open('pianino-1').then((c) => c.keys())
    .then((k) => k.map((r) => new URL(r.url).pathname)));
  assert.ok(kept.includes('/later.txt'), kept.join(' '));
  assert.ok(!kept.includes('/missing.txt'), kept.join(' '));
  await context.close();
});
