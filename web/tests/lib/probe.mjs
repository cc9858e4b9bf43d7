// Builds a probe page's program with Debian's emscripten (em++ from PATH) into the build's
// web-tests folder; its node tools find their modules in Debian's node folder.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from './server.mjs';
import { launch } from './browser.mjs';

export const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// Gives the folder that holds NAME.js; `args` are em++'s sources and flags.
export function buildProbe(name, args) {
  const build = process.env.PIANINO_WEB_BUILD ?? path.join(repository, 'build-web');
  const out = path.join(build, 'web-tests', name);
  fs.mkdirSync(out, { recursive: true });
  execFileSync('em++', ['-std=c++20', '-O1', `-I${repository}`, ...args, '-o', path.join(out, `${name}.js`)],
               { cwd: repository, env: { ...process.env, NODE_PATH: '/usr/share/nodejs' }, stdio: ['ignore', 'inherit', 'inherit'] });
  return out;
}

// Builds probe NAME, serves it beside the fixture pages and starts the browser:
// { url, browser, close() }.
export async function serveProbe(name, args) {
  const server = await startServer([path.join(repository, 'web/tests/fixture'), buildProbe(name, args)]);
  const browser = await launch();
  return {
    url: server.url,
    browser,
    close: async () => {
      await browser.close();
      await server.close();
    },
  };
}
