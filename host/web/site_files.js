// The last step of the page's build, over the finished site folder:
//   - sizes.json, each file's size, for the page's progress while loading
//     (a compressed answer does not say it);
//   - sw.js, the service worker, from its template: the site's version (a
//     hash of every file) and the list of files it keeps for offline use,
//     so that any change to the site makes a new worker that replaces the
//     cache;
//   - each file that compresses, precompressed beside it (NAME.gz, NAME.br)
//     for serve.js or any static server that sends such copies.
//
//   node site_files.js SW_TEMPLATE SITE_FOLDER
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const COMPRESSED = ['.gz', '.br'];
const NOT_WORTH_COMPRESSING = ['.png'];
const MADE_HERE = ['sw.js', 'sizes.json'];

function siteFiles(root, folder = '') {
  const names = [];
  for (const entry of fs.readdirSync(path.join(root, folder), { withFileTypes: true })) {
    const name = folder ? folder + '/' + entry.name : entry.name;
    if (entry.isDirectory()) names.push(...siteFiles(root, name));
    else if (entry.isFile() && !COMPRESSED.includes(path.extname(name)) && !MADE_HERE.includes(name)) names.push(name);
  }
  return names.sort();
}

function siteVersion(root, names) {
  const hash = crypto.createHash('sha256');
  for (const name of names) hash.update(name + '\0').update(fs.readFileSync(path.join(root, name)));
  return hash.digest('hex').slice(0, 16);
}

function writeIfChanged(file, bytes) {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(bytes)) return;
  fs.writeFileSync(file + '.part', bytes);
  fs.renameSync(file + '.part', file);
}

// A copy is current when it is no older than its file (serve.js sends no
// other): one whose file was copied again unchanged, so that its packed
// bytes are the same, is made current too.
function compress(file) {
  const source = fs.statSync(file);
  const bytes = fs.readFileSync(file);
  const ways = {
    '.gz': () => zlib.gzipSync(bytes, { level: 9 }),
    '.br': () => zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }),
  };
  for (const [suffix, make] of Object.entries(ways)) {
    const copy = file + suffix;
    if (fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= source.mtimeMs) continue;
    const packed = make();
    // A copy that saves nothing is not kept: the server then sends the file itself.
    if (packed.length >= bytes.length) {
      fs.rmSync(copy, { force: true });
    } else if (fs.existsSync(copy) && fs.readFileSync(copy).equals(packed)) {
      const now = new Date();
      fs.utimesSync(copy, now, now);
    } else {
      writeIfChanged(copy, packed);
    }
  }
}

function main() {
  const [template, root] = process.argv.slice(2);
  if (!template || !root) {
    console.error('usage: node site_files.js SW_TEMPLATE SITE_FOLDER');
    process.exit(2);
  }
  const sizes = {};
  for (const name of siteFiles(root)) sizes[name] = fs.statSync(path.join(root, name)).size;
  writeIfChanged(path.join(root, 'sizes.json'), Buffer.from(JSON.stringify(sizes, null, 1) + '\n'));
  const names = [...siteFiles(root), 'sizes.json'].sort();
  const worker = fs.readFileSync(template, 'utf8')
    .replace('\'@SITE_VERSION@\'', JSON.stringify(siteVersion(root, names)))
    .replace('[\'@SITE_FILES@\']', JSON.stringify(['./', ...names]));
  writeIfChanged(path.join(root, 'sw.js'), Buffer.from(worker));
  for (const name of [...names, 'sw.js']) {
    if (!NOT_WORTH_COMPRESSING.includes(path.extname(name))) compress(path.join(root, name));
  }
  // Copies whose file is gone would be served for nothing.
  for (const name of fs.readdirSync(root, { recursive: true })) {
    const suffix = path.extname(name);
    if (COMPRESSED.includes(suffix) && !fs.existsSync(path.join(root, name.slice(0, -suffix.length)))) {
      fs.rmSync(path.join(root, name));
    }
  }
}

main();
