// The test server: isolation headers on every answer, files looked up root by root, and no
// path that leads out of a root.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startServer } from './server.mjs';

let server, base;
before(async () => {
  base = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-'));
  for (const [file, text] of [['build/index.html', 'page'], ['build/app.wasm', 'wasm'],
                              ['scripts/index.html', 'shadowed'], ['scripts/a.txt', 'script'],
                              ['secret.txt', 'outside']]) {
    fs.mkdirSync(path.dirname(path.join(base, file)), { recursive: true });
    fs.writeFileSync(path.join(base, file), text);
  }
  server = await startServer([path.join(base, 'build'), path.join(base, 'scripts')]);
});
after(async () => {
  await server.close();
  fs.rmSync(base, { recursive: true });
});

test('the server listens on the loopback address only', () => {
  assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
});

test('answers come cross-origin isolated, of their type, from the first root holding them', async () => {
  const cases = [['', 200, 'page', 'text/html'], ['app.wasm', 200, 'wasm', 'application/wasm'],
                 ['a.txt', 200, 'script', 'text/plain'], ['missing.js', 404, null, 'text/plain']];
  for (const [file, status, body, type] of cases) {
    const answer = await fetch(server.url + file);
    assert.equal(answer.status, status, file);
    assert.equal(answer.headers.get('cross-origin-opener-policy'), 'same-origin', file);
    assert.equal(answer.headers.get('cross-origin-embedder-policy'), 'require-corp', file);
    assert.ok(answer.headers.get('content-type').startsWith(type), file);
    if (body !== null) assert.equal(await answer.text(), body, file);
  }
});

test('no address reaches a file outside the roots', async () => {
  for (const file of ['../secret.txt', '..%2fsecret.txt', '%2e%2e/secret.txt', 'a.txt%00', '%E0%A4%A']) {
    const answer = await fetch(server.url + file);
    assert.equal(answer.status, 404, file);
  }
});

test('only reading is served', async () => {
  const answer = await fetch(server.url + 'a.txt', { method: 'POST', body: 'x' });
  assert.equal(answer.status, 405);
});
