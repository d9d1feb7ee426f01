// Serves the page's folder on 127.0.0.1, for `make web-serve` and the
// browser test. Only files inside the folder are served, read-only.
//
//   node serve.js FOLDER [PORT]    (PORT 0 or none: any free port)
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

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

// `limits` (tests) overrides LIMITS.
function serve(folder, port, limits) {
  const root = fs.realpathSync(folder);
  const server = http.createServer({ ...LIMITS, ...limits }, (request, response) => {
    const { status, file } = resolveRequest(root, request);
    if (status) {
      refuse(response, status);
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        refuse(response, 404);
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : bytes);
    });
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
