// The web build's requests (engine/net/web) on a probe page built here, against servers on
// 127.0.0.1: the page's own origin, and a second origin with and without CORS. Each outcome is
// the desktop's: a status of 400 and above a protocol error with its text, a time-out, an answer
// over the limit and an abort connection errors, a CORS refusal a connection error that says so.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import path from 'node:path';
import { startServer, ISOLATION_HEADERS } from './lib/server.mjs';
import { launch, newContext, consoleLines } from './lib/browser.mjs';
import { buildProbe, repository } from './lib/probe.mjs';

let pageServer, crossServer, browser, crossPort;
const seen = [];

// The answers the probe asks for, on either origin; /echo/cors alone lets another origin read.
function echo(request, response) {
  seen.push(`${request.method} ${request.url} ${request.headers['x-probe'] ?? ''}`);
  const headers = { ...ISOLATION_HEADERS, 'Content-Type': 'text/plain' };
  const route = request.url.split('?')[0];
  if (route === '/echo/ok') return response.writeHead(200, headers).end('hello');
  if (route === '/echo/cors') return response.writeHead(200, { ...headers, 'Access-Control-Allow-Origin': '*' }).end('shared');
  if (route === '/echo/missing') return response.writeHead(404, headers).end('nope');
  if (route === '/echo/big') return response.writeHead(200, headers).end('x'.repeat(100000));
  if (route === '/echo/slow') {
    const timer = setTimeout(() => response.writeHead(200, headers).end('late'), 2000);
    request.socket.on('close', () => clearTimeout(timer));
    return undefined;
  }
  if (route === '/echo/post') {
    let body = '';
    request.on('data', (chunk) => (body += chunk));
    return request.on('end', () => response.writeHead(200, headers).end(`${request.headers['content-type']} ${body}`));
  }
  return response.writeHead(404, headers).end();
}

function listen(handler) {
  const server = http.createServer(handler);
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

before(async () => {
  const probe = buildProbe('fetch_probe', [
    '-pthread', '-sFETCH', 'web/tests/fixture/fetch_probe.cpp', 'engine/net/web_request.cpp',
    'engine/net/internal/outcome_texts.cpp', 'engine/net/web/fetch_transport.cpp', 'engine/net/web/file_url.cpp']);
  const files = await startServer([path.join(repository, 'web/tests/fixture'), probe]);
  const filesUrl = new URL(files.url);
  // The page's origin serves both the probe's files and its echo answers.
  pageServer = await listen((request, response) => {
    if (request.url.startsWith('/echo/')) return echo(request, response);
    const upstream = http.request({ host: '127.0.0.1', port: filesUrl.port, path: request.url, method: request.method },
                                  (answer) => { response.writeHead(answer.statusCode, answer.headers); answer.pipe(response); });
    return request.pipe(upstream);
  });
  pageServer.on('close', () => files.close());
  crossServer = await listen(echo);
  crossPort = crossServer.address().port;
  browser = await launch();
});
after(async () => {
  await browser?.close();
  for (const server of [pageServer, crossServer]) {
    await new Promise((r) => {
      server?.close(r);
      server?.closeAllConnections();
    });
  }
});

test('each request ends as the desktop\'s would', async () => {
  const context = await newContext(browser, 'desktop');
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await page.goto(`http://127.0.0.1:${pageServer.address().port}/fetch.html?cross=${crossPort}`);
  await console_.waitFor(/^fetch: done$/, { timeout: 20000 });
  const outcomes = new Map(console_.lines.filter((l) => l.startsWith('fetch: ') && l.includes(' | ')).map((l) => {
    const [name, result, code, error, text] = l.slice('fetch: '.length).split(' | ');
    return [name, { result, code: Number(code), error, text }];
  }));
  const cross = `http://127.0.0.1:${crossPort}`;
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
  assert.ok(seen.includes('POST /echo/post yes'), 'the request\'s own header reaches the server');
  assert.ok(!console_.lines.some((l) => /pageerror|Aborted|RuntimeError/.test(l)), console_.lines.join('\n'));
  await context.close();
});
