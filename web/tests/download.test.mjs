// A take's download in the web build (recording/web/take_file_shown.cpp) on a probe page built
// here: the browser saves the file's own bytes under its own name; a missing file is refused.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { consoleLines } from './lib/browser.mjs';
import { serveProbe } from './lib/probe.mjs';

let probe, browser;
before(async () => {
  probe = await serveProbe('download_probe', [
    '-pthread', 'web/tests/fixture/download_probe.cpp', 'web/tests/fixture/probe_log.cpp',
    'recording/web/take_file_shown.cpp', '-sEXPORTED_RUNTIME_METHODS=ccall']);
  ({ browser } = probe);
});
after(() => probe?.close());

test('a take downloads as its WAV under its name; a missing one does not', async () => {
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await page.goto(probe.url + 'download.html');
  await console_.waitFor(/^download: ready$/);
  const show = async (file) => {
    const from = console_.lines.length;
    await page.fill('#path', file);
    await page.click('#path + button');
    return console_.waitFor(/^download: \//, { from });
  };
  const take = '/persistent/pianino/Records/Record 1.wav';
  const [download, shown] = await Promise.all([page.waitForEvent('download'), show(take)]);
  assert.equal(shown, `download: ${take}: yes`);
  assert.equal(download.suggestedFilename(), 'Record 1.wav');
  assert.deepEqual(fs.readFileSync(await download.path()), Buffer.from('RIFF\x04\0\0\0WAVE', 'latin1'));
  const missing = '/persistent/pianino/Records/none.wav';
  assert.equal(await show(missing), `download: ${missing}: no`);
  assert.ok(console_.lines.includes(`log: cannot download ${missing}: the file cannot be read`));
  await context.close();
});
