// What the tests read from a page: the sound the tap kept, and where an object the app dumped
// lies in the viewport.
import { decodeWav, spectrum } from './pitch.mjs';

// The spectrum of what the page played since the tap was last cleared.
export async function capturedSpectrum(page) {
  const base64 = await page.evaluate(() => window.pianinoAudioTap.takeWav());
  if (base64 === null) throw new Error('the page connected no sound to its output');
  const { rate, mono } = decodeWav(Buffer.from(base64, 'base64'));
  if (mono.length < rate / 4) throw new Error(`only ${mono.length} frames of sound were captured`);
  return spectrum(mono, rate, 0.5);
}

// Lets the sound that is playing reach the tap.
export const settle = (page, ms = 300) => page.waitForTimeout(ms);

// The viewport point at the centre of `rect` (screen pixels of the app, as its dump gives them):
// the canvas fills the viewport at the device's pixel ratio, so `scale` is 1 / that ratio.
export function centreOf(rect, { left = 0, top = 0, scale }) {
  return { x: left + (rect.x + rect.w / 2) * scale, y: top + (rect.y + rect.h / 2) * scale };
}

// The object lines a `dump` printed, by the end of their path.
export function dumpedObjects(lines) {
  const objects = new Map();
  for (const line of lines) {
    if (!line.startsWith('{')) continue;
    try {
      const object = JSON.parse(line);
      if (typeof object.path === 'string') objects.set(object.path, object);
    } catch {
      // a console line of another kind
    }
  }
  return {
    all: () => [...objects.values()],
    find(end) {
      for (const [path, object] of objects) if (path === end || path.endsWith('/' + end)) return object;
      throw new Error(`the app dumped no object ${end}`);
    },
  };
}
