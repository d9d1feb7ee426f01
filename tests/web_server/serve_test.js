// The page's server under hostile requests: every malformed request line
// gets an answer (4xx) and the server goes on, a client that never ends its
// request is dropped without holding anyone else, and a good request is
// still served afterwards. And as browsers use it: the precompressed copy a
// browser takes, ETag and Last-Modified, 304 for what did not change.
//
//   node serve_test.js
'use strict';

const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const test = require('node:test');
const { serve } = require('../../host/web/serve.js');

const PAGE = '<!doctype html><title>page</title>\n';

// Sends `bytes` on a fresh connection and resolves with the status of the
// first answer (0 when the connection closes without one).
function statusOf(port, bytes) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    let answer = '';
    socket.setTimeout(5000, () => {
      socket.destroy();
      reject(new Error('no answer within 5 s to ' + JSON.stringify(bytes.slice(0, 60))));
    });
    socket.on('data', (chunk) => {
      answer += chunk.toString('latin1');
      const line = answer.match(/^HTTP\/1\.[01] (\d{3})/);
      if (line) {
        socket.destroy();
        resolve(Number(line[1]));
      }
    });
    socket.on('error', () => resolve(0));
    socket.on('close', () => resolve(0));
    socket.write(bytes);
  });
}

const get = (target) => 'GET ' + target + ' HTTP/1.1\r\nHost: localhost\r\n\r\n';

// [what, request bytes, the status it must get]
const HOSTILE = [
  ['a NUL byte', get('/%00'), 400],
  ['a NUL byte before an extension', get('/index.html%00.png'), 400],
  ['a NUL byte in a folder', get('/%00/index.html'), 400],
  ['a lone percent sign', get('/%'), 400],
  ['percent with no hex digits', get('/%zz'), 400],
  ['a cut UTF-8 sequence', get('/%E0%A4%A'), 400],
  ['an overlong UTF-8 slash', get('/%C0%AF'), 400],
  ['a lone surrogate', get('/%ED%A0%80'), 400],
  ['dot segments', get('/../../../../etc/passwd'), 404],
  ['encoded dot segments', get('/%2e%2e/%2e%2e/etc/passwd'), 404],
  ['encoded slashes', get('/..%2f..%2f..%2fetc%2fpasswd'), 404],
  ['backslashes', get('/..%5c..%5cetc%5cpasswd'), 404],
  ['an absolute URL elsewhere', get('http://127.0.0.2/../../etc/passwd'), 404],
  ['a long path', get('/' + 'a'.repeat(5000)), 404],
  ['a path longer than a request line may be', get('/' + 'a'.repeat(70000)), 431],
  ['a folder without index.html', get('/sub/'), 404],
  ['a folder as a file', get('/sub'), 404],
  ['a missing file', get('/missing.js'), 404],
  ['DELETE', 'DELETE /index.html HTTP/1.1\r\nHost: localhost\r\n\r\n', 405],
  ['POST with a body', 'POST / HTTP/1.1\r\nHost: localhost\r\nContent-Length: 3\r\n\r\nabc', 405],
  ['a made-up method', 'BREW / HTTP/1.1\r\nHost: localhost\r\n\r\n', 400],
  ['a lower-case method', 'get / HTTP/1.1\r\nHost: localhost\r\n\r\n', 400],
  ['a bare line feed', 'GET / HTTP/1.1\nHost: localhost\n\n', 400],
  ['a header without a colon', 'GET / HTTP/1.1\r\nHost localhost\r\n\r\n', 400],
  ['a NUL in a header', 'GET / HTTP/1.1\r\nHost: local\0host\r\n\r\n', 400],
  ['bytes that are no request', '\x00\x01\x02\xff\xfe\r\n\r\n', 400],
  ['a bad content length', 'GET / HTTP/1.1\r\nHost: localhost\r\nContent-Length: -1\r\n\r\n', 400],
];

// A port that is no port is refused at once, naming it, before anything listens.
test('the server refuses a port that is no port', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-port-'));
  fs.writeFileSync(path.join(folder, 'index.html'), PAGE);
  try {
    for (const port of ['abc', '-1', '65536', '80x', '1e3', ' 80']) {
      let failure = null;
      try {
        execFileSync(process.execPath, [path.join(__dirname, '../../host/web/serve.js'), folder, port],
                     { stdio: ['ignore', 'pipe', 'pipe'], timeout: 10000 });
      } catch (error) {
        failure = error;
      }
      assert.ok(failure && failure.status === 2, `port '${port}': ${failure ? failure.status : 'it served'}`);
      assert.match(String(failure.stderr), new RegExp(`the port is a number from 0 to 65535, not '${port}'`));
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the server answers hostile requests and goes on serving', { timeout: 60000 }, async (t) => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-serve-'));
  fs.writeFileSync(path.join(site, 'index.html'), PAGE);
  fs.mkdirSync(path.join(site, 'sub'));
  // Short limits, so that the slow clients below are dropped within the test.
  const server = await serve(site, 0, { headersTimeout: 500, requestTimeout: 1000, connectionsCheckingInterval: 100 });
  const port = server.address().port;
  t.after(() => {
    server.closeAllConnections();
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  });

  const wrong = [];
  for (const [what, bytes, status] of HOSTILE) {
    const got = await statusOf(port, bytes);
    if (got !== status) wrong.push(what + ': ' + got + ', not ' + status);
  }
  assert.deepStrictEqual(wrong, []);

  // Clients that stop halfway through their request: the server serves
  // others meanwhile and closes on them (408) after its header timeout.
  const slow = [];
  for (let n = 0; n < 20; n++) slow.push(statusOf(port, 'GET /index.html HTTP/1.1\r\nHost: local'));
  assert.strictEqual(await statusOf(port, get('/')), 200, 'a good request beside the slow clients');
  for (const status of await Promise.all(slow)) assert.ok(status === 408 || status === 0, 'slow client: ' + status);

  const response = await fetch('http://127.0.0.1:' + port + '/');
  assert.strictEqual(response.status, 200);
  assert.strictEqual(await response.text(), PAGE);
  assert.strictEqual((await fetch('http://127.0.0.1:' + port + '/index.html', { method: 'HEAD' })).status, 200);
});

// One answer as it came: status, headers and the body's bytes, undecoded.
function answer(port, target, headers = {}) {
  return new Promise((resolve, reject) => {
    const request = http.get({ host: '127.0.0.1', port, path: target, headers }, (response) => {
      const pieces = [];
      response.on('data', (piece) => pieces.push(piece));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(pieces) }));
    });
    request.on('error', reject);
  });
}

test('the server sends precompressed copies and answers 304 for an unchanged file', async (t) => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-serve-'));
  const script = Buffer.from('export const answer = 42;\n'.repeat(200));
  const file = path.join(site, 'main.js');
  fs.writeFileSync(file, script);
  fs.writeFileSync(file + '.gz', zlib.gzipSync(script));
  fs.writeFileSync(file + '.br', zlib.brotliCompressSync(script));
  // An older copy than its file (the file changed after the build) is never sent.
  fs.writeFileSync(path.join(site, 'stale.js'), script);
  fs.writeFileSync(path.join(site, 'stale.js.gz'), zlib.gzipSync(Buffer.from('old')));
  fs.utimesSync(path.join(site, 'stale.js.gz'), new Date(2000, 1, 1), new Date(2000, 1, 1));
  const server = await serve(site, 0);
  const port = server.address().port;
  t.after(() => {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  });

  const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, none: (bytes) => bytes };
  // [Accept-Encoding, file, the encoding it must come in]
  const CASES = [
    ['br, gzip', '/main.js', 'br'],
    ['gzip, deflate', '/main.js', 'gzip'],
    ['br;q=0, gzip', '/main.js', 'gzip'],
    ['GZIP', '/main.js', 'gzip'],
    ['', '/main.js', 'none'],
    ['identity', '/main.js', 'none'],
    ['br, gzip', '/stale.js', 'none'],
  ];
  const etags = new Set();
  for (const [accept, target, encoding] of CASES) {
    const got = await answer(port, target, accept ? { 'Accept-Encoding': accept } : {});
    const what = `${target} for "${accept}"`;
    assert.strictEqual(got.status, 200, what);
    assert.strictEqual(got.headers['content-encoding'] || 'none', encoding, what);
    assert.ok(decode[encoding](got.body).equals(script), what + ': the body is the file');
    assert.strictEqual(got.headers.vary, 'Accept-Encoding', what);
    assert.strictEqual(got.headers['content-type'], 'text/javascript; charset=utf-8', what);
    if (target === '/main.js') etags.add(got.headers.etag);
  }
  assert.strictEqual(etags.size, 3, 'each copy has an ETag of its own: ' + [...etags]);

  const first = await answer(port, '/main.js', { 'Accept-Encoding': 'gzip' });
  const REVALIDATIONS = [
    [{ 'If-None-Match': first.headers.etag }, 304],
    [{ 'If-None-Match': '"other", ' + first.headers.etag }, 304],
    [{ 'If-None-Match': '"other"' }, 200],
    [{ 'If-Modified-Since': first.headers['last-modified'] }, 304],
    [{ 'If-Modified-Since': new Date(2000, 1, 1).toUTCString() }, 200],
    [{ 'If-Modified-Since': 'not a date' }, 200],
  ];
  for (const [headers, status] of REVALIDATIONS) {
    const got = await answer(port, '/main.js', { 'Accept-Encoding': 'gzip', ...headers });
    assert.strictEqual(got.status, status, JSON.stringify(headers));
    if (status === 304) assert.strictEqual(got.body.length, 0, 'a 304 has no body');
  }

  // A changed file is a new ETag, and the browser's copy is no longer current.
  fs.writeFileSync(file, 'export const answer = 43;\n');
  const changed = await answer(port, '/main.js', { 'Accept-Encoding': 'gzip', 'If-None-Match': first.headers.etag });
  assert.strictEqual(changed.status, 200, 'after a change');
  assert.strictEqual(changed.headers['content-encoding'], undefined, 'its older copies are not sent');
  assert.strictEqual(String(changed.body), 'export const answer = 43;\n');
});

// The page's build step makes the copies; a file the build copies again
// unchanged (a newer time, the same bytes) keeps its copies current, so
// the server still sends them.
test('the build step keeps a file\'s copies current when it is copied again unchanged', async (t) => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-site-'));
  const script = Buffer.from('export const answer = 42;\n'.repeat(200));
  const file = path.join(site, 'main.js');
  fs.writeFileSync(file, script);
  const build = () => execFileSync(process.execPath, [path.join(__dirname, '../../host/web/site_files.js'),
                                                       path.join(__dirname, '../../host/web/page/sw.js'), site]);
  build();
  // As after the file is copied again: its copies are older than it.
  const before = new Date(Date.now() - 60000);
  for (const suffix of ['.br', '.gz']) fs.utimesSync(file + suffix, before, before);
  build();
  const server = await serve(site, 0);
  t.after(() => {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  });
  for (const encoding of ['br', 'gzip']) {
    const got = await answer(server.address().port, '/main.js', { 'Accept-Encoding': encoding });
    assert.strictEqual(got.headers['content-encoding'], encoding, 'main.js copied again, asked for ' + encoding);
  }
});
