// Songs brought to the page (instrument/web/song_file_import.js) on a probe page built here: a
// file dropped on the page and files chosen in the picker reach the program under their own
// names, whole; a drop of no file is left to the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { consoleLines } from './lib/browser.mjs';
import { serveProbe, repository } from './lib/probe.mjs';

let probe, browser;
before(async () => {
  // The program's half comes from an archive, as the instrument library is.
  const objects = path.join(process.env.PIANINO_WEB_BUILD ?? path.join(repository, 'build-web'), 'web-tests');
  execFileSync('em++', ['-std=c++20', '-c', 'web/tests/fixture/song_import_probe.cpp', '-o', path.join(objects, 'song_import.o')], { cwd: repository });
  execFileSync('emar', ['rcs', path.join(objects, 'libsong_import.a'), path.join(objects, 'song_import.o')], { cwd: repository });
  probe = await serveProbe('song_import_probe', [
    'web/tests/fixture/empty_main.cpp', path.join(objects, 'libsong_import.a'),
    '-Wl,--undefined=pianino_import_song_files', '--pre-js', 'instrument/web/song_file_import.js']);
  ({ browser } = probe);
});
after(() => probe?.close());

async function open() {
  const context = await browser.newContext();
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await page.goto(probe.url + 'song_import.html');
  await console_.waitFor(/^import: ready$/);
  return { context, page, console_ };
}

const imported = async (console_, from) => {
  await console_.waitFor(/^import: end$/, { from });
  return console_.lines.slice(from, console_.lines.indexOf('import: end', from))
    .filter((line) => line.startsWith('import: '));
};

test('a file dropped on the page is imported whole under its name', async () => {
  const { context, page, console_ } = await open();
  const from = console_.lines.length;
  const refused = await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(1234)], 'Ode to Joy.mid', { type: 'audio/midi' }));
    return !document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, cancelable: true, bubbles: true }));
  });
  assert.equal(refused, true, 'the page keeps the browser from opening the file itself');
  assert.deepEqual(await imported(console_, from), ['import: Ode to Joy.mid 1234 bytes']);
  const textDrop = await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.setData('text/plain', 'words');
    return document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, cancelable: true, bubbles: true }));
  });
  assert.equal(textDrop, true, 'a drop of no file is not taken');
  await context.close();
});

test('files chosen in the picker are imported, an odd name kept to one level', async () => {
  const { context, page, console_ } = await open();
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#pick')]);
  assert.equal(chooser.isMultiple(), true);
  const from = console_.lines.length;
  await chooser.setFiles([{ name: 'a.mid', mimeType: 'audio/midi', buffer: Buffer.alloc(10) },
                          { name: '..', mimeType: 'audio/midi', buffer: Buffer.alloc(3) }]);
  assert.deepEqual((await imported(console_, from)).sort(), ['import: _ 3 bytes', 'import: a.mid 10 bytes']);
  await context.close();
});
