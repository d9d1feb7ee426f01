// Serves the page's folder on 127.0.0.1, for `make web-serve` and the
// browser test. Only files inside the folder are served, read-only. A file
// with a precompressed copy beside it (NAME.br, NAME.gz, as the page's build
// makes them) is sent as that copy to a browser that takes its encoding;
// every answer carries an ETag and Last-Modified and must be revalidated,
// which a file that did not change answers with 304 and no body.
//
//   node serve.js FOLDER [PORT]    (PORT 0 or none: any free port)
'use strict';

const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// The precompressed copies, best first: [Content-Encoding, file suffix].
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// Client and header timeouts: a client that never finishes its request
// holds a connection for at most this long, never the server.
const LIMITS = { headersTimeout: 10000, requestTimeout: 30000, connectionsCheckingInterval: 2000 };

// The file a request names inside `root`, or the status that refuses it:
// 400 for a path that does not decode or holds a NUL byte (no file name can),
// 404 for one outside the folder, 405 for a method other than GET and HEAD.
function resolveRequest(root, request) {
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch (error) {
    return { status: 400 };
  }
  if (name.includes('\0')) return { status: 400 };
  const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
  if (file !== root && !file.startsWith(root + path.sep)) return { status: 404 };
  if (request.method !== 'GET' && request.method !== 'HEAD') return { status: 405 };
  return { file };
}

function refuse(response, status) {
  const headers = status === 405 ? { Allow: 'GET, HEAD' } : {};
  response.writeHead(status, headers).end();
}

// The encodings the request's Accept-Encoding takes (a q of 0 refuses one).
function acceptedEncodings(request) {
  const taken = new Set();
  for (const part of String(request.headers['accept-encoding'] || '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) taken.add(name);
  }
  return taken;
}

function regularFile(file) {
  try {
    const stat = fs.statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// The copy of `file` to send: the best precompressed one that the request
// takes and that is no older than the file, else the file itself.
function chooseCopy(request, file, source) {
  const taken = acceptedEncodings(request);
  for (const [encoding, suffix] of ENCODINGS) {
    if (!taken.has(encoding)) continue;
    const stat = regularFile(file + suffix);
    if (stat && stat.mtimeMs >= source.mtimeMs) return { file: file + suffix, stat, encoding };
  }
  return { file, stat: source, encoding: null };
}

// Whether the browser's copy (If-None-Match, else If-Modified-Since) is current.
function unchanged(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

function sendFile(request, response, file) {
  const source = regularFile(file);
  if (!source) {
    refuse(response, 404);
    return;
  }
  const copy = chooseCopy(request, file, source);
  const etag = `"${copy.stat.size.toString(16)}-${Math.floor(copy.stat.mtimeMs).toString(16)}` +
               `${copy.encoding ? '-' + copy.encoding : ''}"`;
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: etag,
    'Last-Modified': new Date(source.mtimeMs).toUTCString(),
    Vary: 'Accept-Encoding',
  };
  if (unchanged(request, etag, source.mtimeMs)) {
    response.writeHead(304, headers).end();
    return;
  }
  fs.readFile(copy.file, (error, bytes) => {
    if (error) {
      refuse(response, 404);
      return;
    }
    if (copy.encoding) headers['Content-Encoding'] = copy.encoding;
    headers['Content-Length'] = bytes.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : bytes);
  });
}

// `limits` (tests) overrides LIMITS.
function serve(folder, port, limits) {
  const root = fs.realpathSync(folder);
  const server = http.createServer({ ...LIMITS, ...limits }, (request, response) => {
    const { status, file } = resolveRequest(root, request);
    if (status) refuse(response, status);
    else sendFile(request, response, file);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node serve.js FOLDER [PORT] (FOLDER holds the page: run make web first)');
    process.exit(2);
  }
  if (port && (!/^[0-9]{1,5}$/.test(port) || Number(port) > 65535)) {
    console.error(`serve.js: the port is a number from 0 to 65535, not '${port}' (make web-serve WEB_PORT=8641)`);
    process.exit(2);
  }
  serve(folder, Number(port || 0)).then((server) => {
    console.log('Serving the page at http://127.0.0.1:' + server.address().port + '/ (Ctrl+C stops)');
  }, (error) => {
    if (error.code === 'EADDRINUSE') {
      console.error('serve.js: port ' + port + ' is in use; choose another, e.g. make web-serve WEB_PORT=8641');
    } else {
      console.error('serve.js: ' + error.message);
    }
    process.exit(1);
  });
}
