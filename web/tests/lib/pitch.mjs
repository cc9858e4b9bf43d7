// Reading pitches from a captured WAV: 16-bit PCM decoded to mono, a Hann-windowed, zero-padded
// FFT, and the magnitude peaks near the frequencies a test expects.

export function decodeWav(buffer) {
  const view = new DataView(buffer.buffer, buffer.byteOffset, buffer.byteLength);
  const tag = (offset) => String.fromCharCode(...buffer.subarray(offset, offset + 4));
  if (tag(0) !== 'RIFF' || tag(8) !== 'WAVE') throw new Error('not a WAV file');
  let channels = 0, rate = 0, bits = 0, offset = 12;
  while (offset + 8 <= buffer.length) {
    const id = tag(offset), size = view.getUint32(offset + 4, true), body = offset + 8;
    if (id === 'fmt ') {
      channels = view.getUint16(body + 2, true);
      rate = view.getUint32(body + 4, true);
      bits = view.getUint16(body + 14, true);
    } else if (id === 'data') {
      if (bits !== 16 || channels < 1) throw new Error(`unsupported WAV: ${bits} bits, ${channels} channels`);
      const frames = Math.floor(Math.min(size, buffer.length - body) / (2 * channels));
      const mono = new Float64Array(frames);
      for (let f = 0; f < frames; ++f) {
        let sum = 0;
        for (let c = 0; c < channels; ++c) sum += view.getInt16(body + 2 * (f * channels + c), true);
        mono[f] = sum / channels / 32768;
      }
      return { rate, mono };
    }
    offset = body + size + (size & 1);
  }
  throw new Error('WAV without data');
}

// Radix-2 FFT in place over re, im (length a power of two).
function fft(re, im) {
  const n = re.length;
  for (let i = 1, j = 0; i < n; ++i) {
    let bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      [re[i], re[j]] = [re[j], re[i]];
      [im[i], im[j]] = [im[j], im[i]];
    }
  }
  for (let len = 2; len <= n; len <<= 1) {
    const angle = (-2 * Math.PI) / len;
    for (let i = 0; i < n; i += len) {
      for (let k = 0; k < len / 2; ++k) {
        const wr = Math.cos(angle * k), wi = Math.sin(angle * k);
        const a = i + k, b = a + len / 2;
        const tr = re[b] * wr - im[b] * wi, ti = re[b] * wi + im[b] * wr;
        re[b] = re[a] - tr;
        im[b] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
      }
    }
  }
}

// The magnitude spectrum of `mono` (its loudest stretch of at most `seconds`), zero-padded to
// at least 8 times its length so that peaks can be read to a fraction of a bin.
export function spectrum(mono, rate, seconds = 1.0) {
  const length = Math.min(mono.length, Math.round(seconds * rate));
  let start = 0, best = -1;
  const step = Math.max(1, Math.round(rate / 20));
  for (let s = 0; s + length <= mono.length; s += step) {
    let energy = 0;
    for (let i = s; i < s + length; i += 8) energy += mono[i] * mono[i];
    if (energy > best) [best, start] = [energy, s];
  }
  let n = 1;
  while (n < length * 8) n <<= 1;
  const re = new Float64Array(n), im = new Float64Array(n);
  for (let i = 0; i < length; ++i) {
    re[i] = mono[start + i] * (0.5 - 0.5 * Math.cos((2 * Math.PI * i) / (length - 1)));
  }
  fft(re, im);
  const magnitude = new Float64Array(n / 2);
  for (let k = 0; k < n / 2; ++k) magnitude[k] = Math.hypot(re[k], im[k]);
  return { magnitude, binHz: rate / n };
}

// The strongest peak within a quarter tone of `nominalHz`, refined by a parabola through the log
// magnitudes around it: { hz, level } (level relative to the spectrum's strongest bin).
export function peakNear({ magnitude, binHz }, nominalHz) {
  const low = Math.floor((nominalHz * 2 ** (-1 / 24)) / binHz);
  const high = Math.ceil((nominalHz * 2 ** (1 / 24)) / binHz);
  let at = low;
  for (let k = low; k <= high; ++k) if (magnitude[k] > magnitude[at]) at = k;
  const [a, b, c] = [magnitude[at - 1], magnitude[at], magnitude[at + 1]].map((m) => Math.log(m + 1e-12));
  const shift = a - 2 * b + c === 0 ? 0 : (0.5 * (a - c)) / (a - 2 * b + c);
  const loudest = magnitude.reduce((m, v) => Math.max(m, v), 0);
  return { hz: (at + shift) * binHz, level: loudest > 0 ? magnitude[at] / loudest : 0 };
}

export const cents = (hz, nominalHz) => 1200 * Math.log2(hz / nominalHz);

// A4 = 440 Hz; `midi` 60 is C4.
export const equalTempered = (midi) => 440 * 2 ** ((midi - 69) / 12);
