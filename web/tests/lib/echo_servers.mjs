// The servers the request probes ask: the page's own origin (its files and the answers below)
// and a second origin with the same answers, of which /echo/cors alone lets another origin read.
import path from 'node:path';
import { startServer, ISOLATION_HEADERS } from './server.mjs';
import { repository } from './probe.mjs';

function echo(seen, request, response) {
  const route = request.url.split('?')[0];
  if (!route.startsWith('/echo/')) return false;
  seen.push(`${request.method} ${request.url} ${request.headers['x-probe'] ?? ''}`);
  const headers = { ...ISOLATION_HEADERS, 'Content-Type': 'text/plain' };
  if (route === '/echo/ok') {
    response.writeHead(200, headers).end('hello');
  } else if (route === '/echo/cors') {
    response.writeHead(200, { ...headers, 'Access-Control-Allow-Origin': '*' }).end('shared');
  } else if (route === '/echo/big') {
    response.writeHead(200, headers).end('x'.repeat(100000));
  } else if (route === '/echo/slow') {
    const timer = setTimeout(() => response.writeHead(200, headers).end('late'), 2000);
    request.socket.on('close', () => clearTimeout(timer));
  } else if (route === '/echo/post') {
    let body = '';
    request.on('data', (chunk) => (body += chunk));
    request.on('end', () => response.writeHead(200, headers).end(`${request.headers['content-type']} ${body}`));
  } else {
    response.writeHead(404, headers).end('nope');
  }
  return true;
}

// { pageUrl: the page origin's address, crossUrl, seen: each request as "METHOD URL X-PROBE",
// close() }; the page origin serves the fixture pages and the probe's folder too.
export async function startEchoServers(probeFolder) {
  const seen = [];
  const handle = (request, response) => echo(seen, request, response);
  const page = await startServer([path.join(repository, 'web/tests/fixture'), probeFolder], 0, handle);
  const cross = await startServer([], 0, handle);
  return {
    pageUrl: page.url,
    crossUrl: `http://127.0.0.1:${cross.port}`,
    crossPort: cross.port,
    seen,
    close: async () => {
      await page.close();
      await cross.close();
    },
  };
}
