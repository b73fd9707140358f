// Serves the built page from this machine only, gzip-compressed as a web host would send it.
//
//   node web/serve.cjs build/web/page [PORT]     (PORT 8080 by default; 0 picks a free one)
//
// The browser test starts it the same way through startServer(). Only files inside the page
// folder are served; anything else is a 404.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Compressed bodies, made once per file version.
const gzipped = new Map();

function gzipOf(file, stat) {
  const key = `${file}:${stat.mtimeMs}:${stat.size}`;
  if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  return gzipped.get(key);
}

function handle(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  let stat;
  if (!file.startsWith(root + path.sep) || !(stat = fs.statSync(file, { throwIfNoEntry: false })) || !stat.isFile()) {
    res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
  };
  let body;
  if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
    body = gzipOf(file, stat);
    headers['Content-Encoding'] = 'gzip';
  } else {
    body = fs.readFileSync(file);
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(req.method === 'HEAD' ? undefined : body);
}

// Resolves to the listening server once it is up on host:port.
function startServer(dir, port = 8080, host = '127.0.0.1') {
  const root = path.resolve(dir);
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    return Promise.reject(new Error(`${root} holds no index.html: build the page first (scripts/web build)`));
  }
  const server = http.createServer((req, res) => handle(root, req, res));
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { startServer };

if (require.main === module) {
  const [dir = 'build/web/page', port = '8080'] = process.argv.slice(2);
  startServer(dir, Number(port))
    .then((server) => {
      const { address, port: bound } = server.address();
      console.log(`serving ${path.resolve(dir)} on http://${address}:${bound}/ (Ctrl-C stops)`);
    })
    .catch((e) => {
      console.error(`serve: ${e.message}`);
      process.exit(1);
    });
}
