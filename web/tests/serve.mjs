#!/usr/bin/env node
// Serves the web build on 127.0.0.1, cross-origin isolated, until interrupted, and prints its
// address:  node web/tests/serve.mjs [--port N] ROOT [MORE_ROOTS...]
import { startServer } from './lib/server.mjs';

const args = process.argv.slice(2);
let port = 0;
const portAt = args.indexOf('--port');
if (portAt >= 0) {
  port = Number(args[portAt + 1]);
  args.splice(portAt, 2);
}
if (args.length === 0 || !Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('usage: serve.mjs [--port N] ROOT [MORE_ROOTS...]');
  process.exit(2);
}
const server = await startServer(args, port);
console.log(server.url);
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => server.close().then(() => process.exit(0)));
}
