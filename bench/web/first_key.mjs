#!/usr/bin/env node
// The page's start in headless chromium on loopback, in the phone viewport: the bytes transferred
// and the time from navigation to the first instrument frame, to the keyboard's first sound (the
// policy accepted by a touch, then A3 touched: the note's onset in what the page played), and
// what choosing the next sound fetches and how long it takes to come. The touches go to where the
// phone layout puts the controls (fractions of the viewport).
//   PIANINO_WEB_TEST_MODULES=DIR/node_modules node bench/web/first_key.mjs [PAGE_FOLDER]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../web/tests/lib/server.mjs';
import { launch, newContext, consoleLines, VIEWPORTS } from '../../web/tests/lib/browser.mjs';
import { touchSession, tap } from '../../web/tests/lib/touch.mjs';
import { settle } from '../../web/tests/lib/app_page.mjs';
import { decodeWav, peakNear, spectrum } from '../../web/tests/lib/pitch.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageFolder = process.argv[2] ?? path.join(here, '../../build-web/app');
const { width, height } = VIEWPORTS.phone.viewport;
const spot = (x, y) => ({ x: x * width, y: y * height });
const ACCEPT = spot(0.5, 0.836);
const A3 = spot(0.853, 0.884);  // the right octave's A, octave position 1
const NEXT_SOUND = spot(0.221, 0.055);

const server = await startServer([pageFolder]);
const browser = await launch();
const context = await newContext(browser, 'phone');
const page = await context.newPage();
const lines = consoleLines(page);

const transfers = [];
page.on('requestfinished', async (request) => {
  const sizes = await request.sizes().catch(() => null);
  if (sizes) {
    transfers.push({ url: request.url().replace(server.url, ''), at: Date.now(),
                     bytes: sizes.responseBodySize + sizes.responseHeadersSize });
  }
});
const megabytes = (from, until) => (transfers.filter((t) => t.at >= from && t.at <= until)
                                        .reduce((sum, t) => sum + t.bytes, 0) / 1e6).toFixed(2);

const began = Date.now();
await page.goto(server.url + 'index.html?startup-report');
await lines.waitFor(/first presented instrument frame/, { timeout: 60000 });
const firstFrame = Date.now();
// As soon as a player could: the policy accepted at the first frame, the key touched right after.
const session = await touchSession(page);
await tap(page, session, ACCEPT, { touch: true });
await page.waitForTimeout(50);
await page.evaluate(() => window.pianinoAudioTap.clear());
const pressed = Date.now();
await tap(page, session, A3, { touch: true, holdMs: 600 });
await settle(page);
const wav = await page.evaluate(() => window.pianinoAudioTap.takeWav());
const { rate, mono } = decodeWav(Buffer.from(wav, 'base64'));
const onset = mono.findIndex((sample) => Math.abs(sample) > 0.01);
const sounded = onset < 0 ? null : pressed + (onset / rate) * 1000;
const heard = onset < 0 ? null : peakNear(spectrum(mono.subarray(onset), rate, 0.5), 220);

console.log(`first instrument frame: ${firstFrame - began} ms after navigation, ` +
            `${megabytes(0, firstFrame)} MB transferred by then`);
if (sounded === null) {
  console.log('A3 touched: nothing sounded');
} else {
  console.log(`A3 touched: it sounded ${Math.round(sounded - began)} ms after navigation ` +
              `(at most ${Math.round(sounded - pressed)} ms after the touch began; 220 Hz at level ` +
              `${heard.level.toFixed(3)}), ${megabytes(0, sounded)} MB transferred before`);
}
for (const t of transfers.filter((t) => t.at <= pressed + 600 && t.bytes > 1000)) {
  console.log(`  ${(t.bytes / 1e6).toFixed(3)} MB  ${t.url}  at ${t.at - began} ms`);
}

const chose = Date.now();
await tap(page, session, NEXT_SOUND, { touch: true });
const came = await lines.waitFor(/the samples of \w+ came|could not be fetched/, { timeout: 30000 })
                 .catch(() => 'no line on the next sound');
console.log(`next sound chosen: ${came} (${Date.now() - chose} ms after the touch), ` +
            `${megabytes(chose, Date.now())} MB fetched for it in ` +
            `${transfers.filter((t) => t.at >= chose).length} requests`);
for (const line of lines.lines.filter((l) => /samples of|sample bank/.test(l))) {
  console.log(`  page: ${line.trim()}`);
}
await context.close();
await browser.close();
await server.close();
