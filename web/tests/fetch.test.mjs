// The web build's requests (engine/net/web) on a probe page built here, against servers on
// 127.0.0.1: the page's own origin, and a second origin with and without CORS. Each outcome is
// the desktop's: a status of 400 and above a protocol error with its text, a time-out, an answer
// over the limit and an abort connection errors, a CORS refusal a connection error that says so.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newContext, consoleLines } from './lib/browser.mjs';
import { buildProbe } from './lib/probe.mjs';
import { startEchoServers } from './lib/echo_servers.mjs';

let servers, browser;

before(async () => {
  servers = await startEchoServers(buildProbe('fetch_probe', [
    // The probe stands in for the main thread's queue; its checks are the app's business.
    '-pthread', '-sFETCH', '-DNDEBUG', 'web/tests/fixture/fetch_probe.cpp', 'engine/net/web_request.cpp',
    'engine/net/internal/outcome_texts.cpp', 'engine/net/web/fetch_transport.cpp', 'engine/net/web/file_url.cpp']));
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await servers?.close();
});

test('each request ends as the desktop\'s would', async () => {
  const context = await newContext(browser, 'desktop');
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await page.goto(`${servers.pageUrl}fetch.html?cross=${servers.crossPort}`);
  await console_.waitFor(/^fetch: done$/, { timeout: 20000 });
  const outcomes = new Map(console_.lines.filter((l) => l.startsWith('fetch: ') && l.includes(' | ')).map((l) => {
    const [name, result, code, error, text] = l.slice('fetch: '.length).split(' | ');
    return [name, { result, code: Number(code), error, text }];
  }));
  const cross = servers.crossUrl;
  const expected = {
    ok: { result: 'Success', code: 200, error: '', text: 'hello' },
    missing: { result: 'ProtocolError', code: 404, error: 'HTTP/1.1 404 Not Found', text: 'nope' },
    'too long': { result: 'ConnectionError', error: 'the answer is longer than the 1000 bytes this request accepts', text: '' },
    post: { result: 'Success', code: 200, error: '', text: 'application/json {"a":1}' },
    'cross with cors': { result: 'Success', code: 200, error: '', text: 'shared' },
    'local file': { result: 'Success', error: '', text: 'RIFF' },
    'missing local file': { result: 'ConnectionError', error: "Couldn't open file /tmp/none.wav", text: '' },
    'not a file address': { result: 'ConnectionError', error: "Couldn't open file /echo/ok", text: '' },
    aborted: { result: 'ConnectionError', code: 0, error: 'Request aborted', text: '' },
  };
  for (const [name, want] of Object.entries(expected)) {
    const got = outcomes.get(name);
    assert.ok(got, `no outcome for ${name}:\n${console_.lines.join('\n')}`);
    for (const [field, value] of Object.entries(want)) assert.equal(got[field], value, `${name}: ${field}`);
  }
  const timeout = outcomes.get('timeout');
  assert.equal(timeout.result, 'ConnectionError');
  assert.match(timeout.error, /^Operation timed out after 1\d{3} milliseconds with 0 bytes received$/);
  for (const name of ['cross without cors', 'refused']) {
    const got = outcomes.get(name);
    assert.equal(got.result, 'ConnectionError', name);
    assert.match(got.error, /CORS/, name);
  }
  assert.match(outcomes.get('cross without cors').error, new RegExp(`^Could not reach ${cross}:`));
  assert.doesNotMatch(outcomes.get('cross without cors').error, /secret/, 'the query stays out of the error');
  assert.ok(servers.seen.includes('POST /echo/post yes'), 'the request\'s own header reaches the server');
  assert.ok(!console_.lines.some((l) => /pageerror|Aborted|RuntimeError/.test(l)), console_.lines.join('\n'));
  await context.close();
});
