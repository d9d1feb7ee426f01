// The page's world links (host/web/page/world_link.js) under node: a world
// goes to a link and back byte for byte, isotool world-unlink reads the
// page's links and the page reads isotool world-link's, and hostile links
// are refused in words, by both alike; a compression bomb is read no
// further than the largest world. Node's CompressionStream has a zlib of
// its own, whose text differs from isotool's for the same world: the
// world must not (worlds_test.js holds the browsers' text to isotool's).
//
//   node world_link_test.mjs ISOTOOL SHIPPED_DATA_FOLDER
import assert from 'node:assert';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, describe, it } from 'node:test';
import zlib from 'node:zlib';
import {
  LinkRefusal, MAX_LINK_DATA, fromBase64url, makeWorldLink, readWorldLink, toBase64url,
} from '../../host/web/page/world_link.js';

const [isotool, data] = process.argv.slice(2).map((arg) => path.resolve(arg));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-link-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

const shippedMap = fs.readFileSync(path.join(data, 'MAP.DAT'));
const shippedPictures = fs.readFileSync(path.join(data, '_TAMO.DAT'));
const gallery = fs.readdirSync(path.join(data, 'gallery')).sort();

function folderWith(files) {
  const folder = fs.mkdtempSync(path.join(scratch, 'world-'));
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
  return folder;
}

function unlinked(link) {
  const out = path.join(fs.mkdtempSync(path.join(scratch, 'out-')), 'world');
  execFileSync(isotool, ['world-unlink', link, out], { stdio: ['ignore', 'ignore', 'inherit'] });
  return { map: fs.readFileSync(path.join(out, 'MAP.DAT')), pictures: fs.readFileSync(path.join(out, '_TAMO.DAT')) };
}

function link(payload) {
  return '#world=' + toBase64url(zlib.deflateSync(payload));
}

function mapPayload(map = shippedMap, form = 1) {
  return Buffer.concat([Buffer.from([form, 0]), map]);
}

const ownPictures = Buffer.from(shippedPictures);
ownPictures[3 * 17] = 63;

describe('a world link', () => {
  const worlds = [['the shipped world', shippedMap, null],
                  ...gallery.map((name) => [name, fs.readFileSync(path.join(data, 'gallery', name, 'MAP.DAT')), null]),
                  ['pictures of its own', shippedMap, ownPictures]];
  for (const [name, map, pictures] of worlds) {
    it(`carries ${name} to isotool and back, byte for byte`, async () => {
      const fragment = await makeWorldLink(map, pictures);
      assert.ok(fragment.startsWith('world=') && fragment.length <= 6 + MAX_LINK_DATA);
      const native = unlinked('https://example.org/isoworld/#' + fragment);
      assert.ok(native.map.equals(map), 'the map isotool wrote');
      assert.ok(native.pictures.equals(pictures || shippedPictures), 'the pictures isotool wrote');
      const back = await readWorldLink('#' + fragment);
      assert.ok(Buffer.from(back.map).equals(map));
      assert.ok(pictures ? Buffer.from(back.pictures).equals(pictures) : back.pictures === null);

      const folder = folderWith(Object.assign({ 'MAP.DAT': map }, { '_TAMO.DAT': pictures || shippedPictures }));
      const theirs = execFileSync(isotool, ['world-link', folder]).toString().trim();
      const read = await readWorldLink(theirs);
      assert.ok(Buffer.from(read.map).equals(map), 'the page reads isotool\'s map');
      assert.ok(pictures ? Buffer.from(read.pictures).equals(pictures) : read.pictures === null,
                'the page reads isotool\'s pictures, or none for the shipped ones');
    });
  }

  it('keeps every byte in base64url and refuses other characters', () => {
    for (let length = 0; length < 8; length++) {
      const bytes = Uint8Array.from({ length }, (_, i) => (0xf7 - 37 * i) & 0xff);
      const text = toBase64url(bytes);
      assert.strictEqual(text, Buffer.from(bytes).toString('base64url'));
      assert.deepStrictEqual(fromBase64url(text), bytes);
    }
    for (const bad of ['AB+C', 'AB/C', 'A', 'ABCDE']) assert.throws(() => fromBase64url(bad), LinkRefusal, bad);
  });

  it('says how long a link too long to share would be', async () => {
    const noise = Buffer.from(shippedPictures);
    let seed = 7;
    for (let i = 768; i < noise.length; i += 2) noise[i] = (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24;
    await assert.rejects(makeWorldLink(shippedMap, noise), (error) => error instanceof LinkRefusal &&
      error.length > MAX_LINK_DATA && /characters, more than the 32000 that every common browser opens/.test(error.message));
  });
});

describe('a hostile link', () => {
  const sound = link(mapPayload());
  const flipped = sound.slice(0, 600) + (sound[600] === 'A' ? 'B' : 'A') + sound.slice(601);
  const pictures = Buffer.concat([mapPayload(), Buffer.alloc(100)]);
  pictures[1] = 1;
  const unknown = mapPayload();
  unknown[1] = 7;
  const bomb = '#world=' + toBase64url(zlib.deflateSync(Buffer.concat([mapPayload(), Buffer.alloc(22e6)]), { level: 9 }));
  // [what, link, the page's words, whether isotool refuses it alike]
  const CASES = [
    ['a character no link holds', sound.slice(0, 100) + '*' + sound.slice(101), 'character 94 is not one'],
    ['an impossible length', sound.slice(0, 7 + 81), 'its length is impossible'],
    ['cut short', sound.slice(0, 7 + 800), 'is cut short'],
    ['one character changed', flipped, 'is damaged'],
    ['bytes after the stream', sound + 'AAAA', 'other bytes follow its world'],
    ['a map byte short', link(mapPayload(shippedMap.subarray(1))), 'holds 29999 bytes where a map has 30000'],
    ['pictures of 100 bytes', link(pictures), 'too few for a map of 30000 and graphic data'],
    ['an unknown form', link(mapPayload(shippedMap, 2)), '(form 2)'],
    ['unknown contents', link(unknown), 'it says it holds something unknown'],
    ['a compression bomb', bomb, 'unpacks to more than the largest world'],
    ['too long', '#world=' + 'A'.repeat(MAX_LINK_DATA + 1), '32001 characters long, more than the 32000'],
    ['no world in the address', 'https://example.org/isoworld/#run=isoedit', 'its address has no #world='],
    ['an empty world', '#world=', 'the world link is empty'],
  ];
  for (const [what, text, words] of CASES) {
    it(`is refused: ${what}, by the page and by isotool`, async () => {
      await assert.rejects(readWorldLink(text), (error) => error instanceof LinkRefusal && error.message.includes(words),
                           what);
      const native = spawnSync(isotool, ['world-unlink', text, path.join(scratch, 'never')], { encoding: 'utf8' });
      assert.strictEqual(native.status, 1, what + ': ' + native.stderr);
      assert.ok(native.stderr.includes(words), what + ': ' + native.stderr);
      assert.ok(!fs.existsSync(path.join(scratch, 'never')));
    });
  }

  // Every byte the decompressor hands over is counted: the bomb's 22 MB
  // stop just past the largest world.
  it('is read no further than the largest world holds', async () => {
    const Real = globalThis.DecompressionStream;
    let handed = 0;
    globalThis.DecompressionStream = class extends Real {
      constructor(format) {
        super(format);
        const counter = new TransformStream({ transform(chunk, controller) {
          handed += chunk.length;
          controller.enqueue(chunk);
        } });
        return { writable: this.writable, readable: this.readable.pipeThrough(counter) };
      }
    };
    try {
      await assert.rejects(readWorldLink(bomb), /unpacks to more than the largest world/);
    } finally {
      globalThis.DecompressionStream = Real;
    }
    assert.ok(handed < 4 * 1024 * 1024, `${handed} bytes unpacked`);
  });
});
