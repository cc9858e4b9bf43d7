// A static server for the web build on 127.0.0.1, with the headers that threads need (a
// cross-origin isolated page: COOP and COEP) and nothing cached, so that a rebuilt page is the
// one a test loads. Files are looked up in each root in turn: the build first, then whatever a
// test serves beside it (its scripts).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.mid': 'audio/midi',
  '.css': 'text/css; charset=utf-8',
};

export const ISOLATION_HEADERS = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
};

// The file under one of `roots` that `urlPath` names, or null; a path that climbs out of its
// root ("..", an encoded slash) names nothing.
export function resolveFile(roots, urlPath) {
  let relative;
  try {
    relative = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (relative.endsWith('/')) relative += 'index.html';
  for (const root of roots) {
    const base = path.resolve(root);
    const file = path.resolve(base, '.' + path.posix.normalize('/' + relative));
    if (file !== base && !file.startsWith(base + path.sep)) continue;
    try {
      if (fs.statSync(file).isFile()) return file;
    } catch {
      // not in this root
    }
  }
  return null;
}

function answer(roots, request, response) {
  const headers = { ...ISOLATION_HEADERS, 'Cache-Control': 'no-store' };
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { ...headers, Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = resolveFile(roots, new URL(request.url, 'http://127.0.0.1').pathname);
  if (file === null) {
    response.writeHead(404, { ...headers, 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const type = TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
  response.writeHead(200, { ...headers, 'Content-Type': type, 'Content-Length': fs.statSync(file).size });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  fs.createReadStream(file).pipe(response);
}

// Listens on 127.0.0.1 (port 0: any free one); resolves to { url, port, close() }. `handle`, when
// given, answers first: it gives whether it took the request.
export function startServer(roots, port = 0, handle = () => false) {
  const server = http.createServer((request, response) => {
    if (!handle(request, response)) answer(roots, request, response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      resolve({
        url: `http://127.0.0.1:${bound}/`,
        port: bound,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();  // a browser's idle keep-alive would hold close() up
        }),
      });
    });
  });
}
