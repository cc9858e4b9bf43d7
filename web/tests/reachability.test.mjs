// An address's check in a page (reachability/web/page_fetch.cpp) on a probe page built here,
// made on a thread of its own as the reachability worker's is: an answer below 400 counts, an
// error status, a time-out and a server of another origin that does not allow the page do not.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, newContext, consoleLines } from './lib/browser.mjs';
import { buildProbe } from './lib/probe.mjs';
import { startEchoServers } from './lib/echo_servers.mjs';

let servers, browser;
before(async () => {
  servers = await startEchoServers(buildProbe('reachability_probe', [
    '-pthread', '-sFETCH', 'web/tests/fixture/reachability_probe.cpp', 'reachability/web/page_fetch.cpp']));
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await servers?.close();
});

test('an address answers when it answers below 400, and says why not otherwise', async () => {
  const context = await newContext(browser, 'desktop');
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await page.goto(`${servers.pageUrl}reachability.html?cross=${servers.crossPort}`);
  await console_.waitFor(/^page: done$/, { timeout: 20000 });
  const outcomes = console_.lines.filter((l) => l.startsWith('page: ') && l.includes(' | '));
  assert.deepEqual(outcomes, [
    'page: ok | yes | ',
    'page: missing | no | HTTP status 404',
    'page: slow | no | No answer within 1 s',
    'page: cross without cors | no | No answer (offline, or the server does not allow this page with CORS)',
    'page: cross with cors | yes | ',
  ]);
  await context.close();
});
