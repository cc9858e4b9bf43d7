// The pitch reading itself, on tones made here: a test of the app's pitch is only as good as it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { decodeWav, spectrum, peakNear, cents } from './pitch.mjs';

function wavOf(rate, frames, sample) {
  const bytes = new Uint8Array(44 + frames * 4);
  const view = new DataView(bytes.buffer);
  bytes.set([...'RIFF'].map((c) => c.charCodeAt(0)), 0);
  view.setUint32(4, 36 + frames * 4, true);
  bytes.set([...'WAVEfmt '].map((c) => c.charCodeAt(0)), 8);
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);
  view.setUint16(22, 2, true);
  view.setUint32(24, rate, true);
  view.setUint32(28, rate * 4, true);
  view.setUint16(32, 4, true);
  view.setUint16(34, 16, true);
  bytes.set([...'data'].map((c) => c.charCodeAt(0)), 36);
  view.setUint32(40, frames * 4, true);
  for (let f = 0; f < frames; ++f) {
    const v = Math.round(sample(f / rate) * 32767);
    view.setInt16(44 + 4 * f, v, true);
    view.setInt16(46 + 4 * f, v, true);
  }
  return bytes;
}

test('a tone reads within a cent of its frequency', () => {
  for (const [rate, hz] of [[48000, 440], [44100, 261.63], [48000, 130.81], [48000, 987.77]]) {
    const { mono } = decodeWav(wavOf(rate, rate, (t) => 0.5 * Math.sin(2 * Math.PI * hz * t)));
    const peak = peakNear(spectrum(mono, rate), hz);
    assert.ok(Math.abs(cents(peak.hz, hz)) < 1, `${hz} Hz at ${rate} read as ${peak.hz}`);
  }
});

test('a tone a semitone off is read as off, not snapped to the nominal pitch', () => {
  const rate = 48000;
  const { mono } = decodeWav(wavOf(rate, rate, (t) => 0.5 * Math.sin(2 * Math.PI * 440 * 2 ** (1 / 12) * t)));
  const peak = peakNear(spectrum(mono, rate), 440);
  assert.ok(Math.abs(cents(peak.hz, 440)) > 10, `read as ${peak.hz}`);
});

test('three tones together each show a peak; silence shows none', () => {
  const rate = 48000;
  const chord = [130.81, 164.81, 196.0];
  const { mono } = decodeWav(wavOf(rate, rate, (t) => chord.reduce((s, hz) => s + 0.2 * Math.sin(2 * Math.PI * hz * t), 0)));
  const heard = spectrum(mono, rate);
  for (const hz of chord) assert.ok(peakNear(heard, hz).level > 0.5, `${hz} Hz missing`);
  const quiet = spectrum(decodeWav(wavOf(rate, rate, () => 0)).mono, rate);
  assert.equal(peakNear(quiet, 440).level, 0);
});

test('only the loudest stretch is read, so that a silent lead-in costs nothing', () => {
  const rate = 48000;
  const { mono } = decodeWav(wavOf(rate, 3 * rate, (t) => (t < 2 ? 0 : 0.5 * Math.sin(2 * Math.PI * 440 * t))));
  const peak = peakNear(spectrum(mono, rate, 1.0), 440);
  assert.ok(peak.level > 0.9 && Math.abs(cents(peak.hz, 440)) < 1, `read as ${peak.hz}`);
});

test('a file that is no WAV is refused', () => {
  assert.throws(() => decodeWav(new Uint8Array(64)), /not a WAV/);
});
