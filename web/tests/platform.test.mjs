// The web build's device language and links (engine/platform/web) on a probe page built here:
// the language and region come from the browser's, and a link opens in a new tab that cannot
// reach back, web addresses only.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { consoleLines } from './lib/browser.mjs';
import { serveProbe } from './lib/probe.mjs';

let probe, browser;
before(async () => {
  probe = await serveProbe('platform_probe', [
    '-pthread', 'web/tests/fixture/platform_probe.cpp', 'web/tests/fixture/probe_log.cpp',
    'engine/platform/device.cpp', 'engine/platform/platform.cpp', 'engine/platform/web/open_link.cpp',
    '--pre-js', 'engine/platform/web/browser_locale.js', '-sEXPORTED_RUNTIME_METHODS=ccall']);
  ({ browser } = probe);
});
after(() => probe?.close());

async function probePage(options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await page.goto(probe.url + 'platform.html');
  return { context, page, console_, started: await console_.waitFor(/^platform: language /) };
}

test('the device language and region are the browser\'s', async () => {
  const cases = [['ru-RU', 'Russian', 'RU'], ['pt-BR', 'Portuguese', 'BR'], ['en', 'English', ''],
                 ['zh-TW', 'ChineseTraditional', 'TW'], ['zh-Hant', 'ChineseTraditional', ''],
                 ['zh-CN', 'ChineseSimplified', 'CN'], ['ja-JP', 'Japanese', 'JP']];
  for (const [locale, language, region] of cases) {
    const { context, started } = await probePage({ locale });
    assert.equal(started, `platform: language ${language}, region ${region}`, locale);
    await context.close();
  }
});

test('a web link opens in a new tab with no handle on the page; other addresses do not open', async () => {
  const { context, page, console_ } = await probePage({});
  const open = async (url) => {
    const from = console_.lines.length;
    await page.fill('#link', url);
    await page.click('#open');
    return console_.waitFor(/^platform: opened /, { from });
  };
  const landing = probe.url + 'tones.html';
  const [tab, opened] = await Promise.all([context.waitForEvent('page'), open(landing)]);
  assert.equal(opened, `platform: opened ${landing}: yes`);
  await tab.waitForLoadState();
  assert.equal(tab.url(), landing);
  assert.equal(await tab.evaluate(() => window.opener), null);
  for (const url of ['javascript:console.log("ran")', 'file:///tmp', '']) {
    const from = console_.lines.length;
    assert.equal(await open(url), `platform: opened ${url}: no`);
    assert.ok(console_.lines.slice(from).some((l) => l.startsWith('log: cannot open ')), url);
  }
  assert.equal(context.pages().length, 2, 'no other tab opened');
  assert.ok(!console_.lines.includes('ran'));
  await context.close();
});
