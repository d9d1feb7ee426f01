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

function serve(folder, port) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      name = null;
    }
    const file = name === null ? null : path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    const inside = file !== null && (file === root || file.startsWith(root + path.sep));
    if (!inside || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(inside ? 405 : 404).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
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
    console.error('serve.js: ' + error.message);
    process.exit(1);
  });
}
