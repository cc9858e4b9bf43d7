// The browser's MIDI as the instrument's ports (instrument/web/web_midi_*) on a probe page
// built here, with a keyboard and a synthesizer of the test's own in place of the browser's
// Web MIDI (headless chromium has no MIDI devices): ports listed by name once access is
// granted, channel messages delivered and system ones not, messages sent whole, nothing
// delivered once the port is closed, and no ports at all without Web MIDI.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { consoleLines } from './lib/browser.mjs';
import { serveProbe } from './lib/probe.mjs';

let probe, browser;
before(async () => {
  probe = await serveProbe('midi_probe', [
    'web/tests/fixture/midi_probe.cpp', 'instrument/web/web_midi_ports.cpp',
    '--pre-js', 'instrument/web/web_midi.js', '-sEXPORTED_RUNTIME_METHODS=ccall']);
  ({ browser } = probe);
});
after(() => probe?.close());

// The test's devices, through the browser's own interface.
const fakeMidi = () => {
  const keys = { name: 'Keys', onmidimessage: null };
  const synth = { name: 'Synth', send: (bytes) => console.log('synth got ' + [...bytes].join(' ')) };
  window.testKeys = keys;
  navigator.requestMIDIAccess = () => Promise.resolve({
    inputs: new Map([['k', keys]]),
    outputs: new Map([['s', synth]]),
  });
};

async function open(withMidi) {
  const context = await browser.newContext();
  if (withMidi) await context.addInitScript(fakeMidi);
  else await context.addInitScript(() => { delete Navigator.prototype.requestMIDIAccess; });
  const page = await context.newPage();
  const console_ = consoleLines(page);
  await page.goto(probe.url + 'midi.html');
  await console_.waitFor(/^midi: ready$/);
  const call = async (name, args = [], until = /^midi: /) => {
    const from = console_.lines.length;
    await page.evaluate(([n, a]) => Module.ccall(n, null, a.map(() => 'string'), a), [name, args]);
    return console_.waitFor(until, { from });
  };
  return { context, page, console_, call };
}

test('a keyboard plays in and a synthesizer is played through the browser\'s MIDI', async () => {
  const { context, page, console_, call } = await open(true);
  assert.equal(await call('probe_list'), 'midi: inputs [Keys] outputs [Synth]');
  assert.equal(await call('probe_open', ['Keys', 'Synth'], /^midi: output /), 'midi: output Synth: open');
  assert.ok(console_.lines.includes('midi: input Keys: open'));
  const from = console_.lines.length;
  await page.evaluate(() => {
    for (const bytes of [[0x91, 64, 90], [0xF8], [0xF0, 1, 2, 0xF7], [0xD3, 40], [0x81, 64, 0]]) {
      window.testKeys.onmidimessage({ data: Uint8Array.from(bytes) });
    }
  });
  await console_.waitFor(/^midi: received 3 bytes 81/, { from });
  assert.deepEqual(console_.lines.slice(from).filter((l) => l.startsWith('midi: received')),
                   ['midi: received 3 bytes 91 40 5a', 'midi: received 2 bytes d3 28 00',
                    'midi: received 3 bytes 81 40 00']);
  assert.equal(await call('probe_send', [], /^synth got 192/), 'synth got 192 5');
  assert.ok(console_.lines.includes('synth got 146 60 100'));
  await call('probe_close');
  assert.equal(await page.evaluate(() => window.testKeys.onmidimessage), null, 'a closed port hears nothing');
  assert.match(await call('probe_open', ['Piano', 'Organ'], /^midi: output /), /^midi: output Organ: MIDI port Organ is not there$/);
  assert.ok(console_.lines.includes('midi: input Piano: MIDI port Piano is not there'));
  await context.close();
});

test('without Web MIDI there are no ports, and the page says why', async () => {
  const { context, console_, call } = await open(false);
  assert.equal(await call('probe_list'), 'midi: inputs [] outputs []');
  assert.ok(console_.lines.some((l) => /^MIDI is unavailable \(this browser has no Web MIDI\)/.test(l)));
  await context.close();
});
