// Debian's chromium, headless, driven by playwright-core (installed by web/tests/setup into the
// build: PIANINO_WEB_TEST_MODULES names its node_modules folder). No browser is downloaded.
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

function playwright() {
  const modules = process.env.PIANINO_WEB_TEST_MODULES;
  if (!modules) throw new Error('PIANINO_WEB_TEST_MODULES is not set: run the tests through web/tests/run');
  return createRequire(path.join(modules, 'package.json'))('playwright-core');
}

function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    if (fs.existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
    throw new Error('chromium is not installed (apt-get install chromium)');
  }
}

export async function launch() {
  const args = ['--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox refuses to start as root (the CI and the containers run as root).
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return playwright().chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// The two screens the tests play on. The phone's safe area (a notch on the left in landscape)
// is given to the page through the CSS variables that stand for env(safe-area-inset-*), which a
// desktop browser leaves at zero.
export const VIEWPORTS = {
  phone: {
    viewport: { width: 780, height: 360 },
    deviceScaleFactor: 3,  // 2340x1080 device pixels
    isMobile: true,
    hasTouch: true,
    safeArea: { top: 0, right: 0, bottom: 21, left: 44 },
  },
  desktop: {
    viewport: { width: 1280, height: 720 },
    deviceScaleFactor: 1,
    isMobile: false,
    hasTouch: false,
    safeArea: { top: 0, right: 0, bottom: 0, left: 0 },
  },
};

const audioTap = fs.readFileSync(path.join(here, 'audio_tap.js'), 'utf8');

function safeAreaScript({ top, right, bottom, left }) {
  return `document.addEventListener('DOMContentLoaded', () => {
    const style = document.createElement('style');
    style.textContent = ':root{--safe-area-top:${top}px;--safe-area-right:${right}px;' +
      '--safe-area-bottom:${bottom}px;--safe-area-left:${left}px}';
    document.head.appendChild(style);
  });`;
}

// A context (one profile: its storage lasts while the context does, across reloads) with the
// sound tap and the safe area in place before any page script runs.
export async function newContext(browser, name) {
  const { safeArea, ...options } = VIEWPORTS[name];
  const context = await browser.newContext(options);
  await context.addInitScript(audioTap);
  await context.addInitScript(safeAreaScript(safeArea));
  return context;
}

// Every console line of `page`, with a way to wait for one that matches.
export function consoleLines(page) {
  const lines = [];
  const waiters = [];
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    for (const w of [...waiters]) {
      if (w.pattern.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        clearTimeout(w.timer);
        w.resolve(text);
      }
    }
  });
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  return {
    lines,
    // The first line matching `pattern` from `from` (an index into lines) on.
    waitFor(pattern, { timeout = 30000, from = 0 } = {}) {
      const seen = lines.slice(from).find((l) => pattern.test(l));
      if (seen !== undefined) return Promise.resolve(seen);
      return new Promise((resolve, reject) => {
        const waiter = { pattern, resolve };
        waiters.push(waiter);
        waiter.timer = setTimeout(() => {
          waiters.splice(waiters.indexOf(waiter), 1);
          reject(new Error(`no console line matching ${pattern} in ${timeout} ms; the last lines:\n` +
                           lines.slice(-20).join('\n')));
        }, timeout);
      });
    },
  };
}
