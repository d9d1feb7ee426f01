// The gallery and the world in a link on the page, in chromium and
// firefox-esr: every gallery world chosen on the page plays in both
// programs with the native engine's first frame; the page's link to a
// world (a gallery world, one isoedit makes up as it runs) opens natively
// through isotool world-unlink byte for byte, and isotool world-link's
// links play on the page at once; a world too long for a link offers its
// files; a hostile link is refused with the page's words and the shipped
// world, and the page goes on. The page's link is the very text isotool
// world-link prints for the same world.
//
//   node worlds_test.js SITE_FOLDER REFERENCE_FRAME SHIPPED_DATA_FOLDER ISOTOOL
'use strict';

const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const zlib = require('node:zlib');
const { serve } = require('../../host/web/serve.js');
const { BROWSERS, launch } = require('./browsers.js');
const lib = require('./page_lib.js');

const [site, referenceFrame, shippedData, isotool] = process.argv.slice(2).map((arg) => path.resolve(arg));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-worlds-'));
const gallery = JSON.parse(fs.readFileSync(path.join(site, 'gallery', 'worlds.json'), 'utf8'));
const shippedPictures = fs.readFileSync(path.join(shippedData, '_TAMO.DAT'));

let server;
let origin;
before(async () => {
  server = await serve(site, 0);
  origin = 'http://127.0.0.1:' + server.address().port;
});
after(() => {
  server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

const galleryFolder = (name) => path.join(shippedData, 'gallery', name);
const firstFrame = (program, folder) => lib.nativeFrames(referenceFrame, scratch, program, folder, ['@'])[0];

function unlinked(address) {
  const out = path.join(fs.mkdtempSync(path.join(scratch, 'unlinked-')), 'world');
  execFileSync(isotool, ['world-unlink', address, out], { stdio: ['ignore', 'ignore', 'inherit'] });
  return { map: fs.readFileSync(path.join(out, 'MAP.DAT')), pictures: fs.readFileSync(path.join(out, '_TAMO.DAT')) };
}

async function makeLink(page) {
  await page.evaluate(async () => { (await import('./state.js')).pageState.link = null; });
  await page.click('#share-world');
  await lib.waitState(page, (s) => s.link !== null);
  return lib.readState(page, (s) => s.link);
}

// The page, once its chooser lists the gallery, which it fetches on its own.
async function openWithGallery(page) {
  await page.goto(origin + '/');
  await page.waitForFunction((n) => document.querySelectorAll('#world-choice option').length >= n, {},
                             gallery.length + 1);
}

function raw(link) {
  return '#world=' + zlib.deflateSync(link).toString('base64url');
}

for (const name of BROWSERS) {
  describe(name, () => {
    let browser;
    let context;
    before(async () => { browser = await launch(name, scratch); });
    after(async () => {
      if (context) await context.close();
      if (browser) await browser.close();
      assert.deepStrictEqual(lib.problems.filter((p) => p.startsWith(name)), [], 'the page raised errors');
    });
    const fresh = async () => {
      if (context) await context.close();
      context = await browser.createBrowserContext();
      return lib.openPage(context, null);
    };

    it('plays every gallery world in both programs as the native engine draws it', async () => {
      const page = await fresh();
      await openWithGallery(page);
      const offered = await page.$$eval('#world-choice option', (options) => options.map((o) => o.value));
      assert.deepStrictEqual(offered, ['shipped', ...gallery.map((world) => world.name)], 'the chooser');
      for (const world of gallery) {
        await page.select('#world-choice', world.name);
        await lib.waitState(page, (s, n) => s.played && s.played.name === n, world.name);
        assert.strictEqual(await page.$eval('#world', (e) => e.textContent),
                           '_TAMO.DAT (shipped), MAP.DAT (from the gallery)');
        assert.strictEqual(await page.$eval('#status', (e) => e.textContent),
                           `The next run plays the ${world.title.toLowerCase()}: choose isoview or isoedit.`);
        for (const program of ['isoview', 'isoedit']) {
          await page.click('#run-' + program);
          await lib.waitForRun(page, program);
          await lib.settle(page);
          lib.sameFrame(await lib.canvasRgb(page), firstFrame(program, galleryFolder(world.name)),
                        `${program} on ${world.name}`);
          lib.checkReport(await lib.endWithEscape(page), program);
        }
      }
    });

    it('links a world so that isotool writes its files, byte for byte, and plays isotool\'s links', async () => {
      const page = await fresh();
      await openWithGallery(page);
      const world = gallery[0].name;
      await page.select('#world-choice', world);
      await lib.waitState(page, (s, n) => s.played && s.played.name === n, world);
      const link = await makeLink(page);
      assert.strictEqual(link.address, await page.evaluate(() => location.href), 'the address holds the link');
      assert.match(await page.$eval('#status', (e) => e.textContent),
                   new RegExp(`is ${link.length} characters long and is in the address bar`));
      assert.strictEqual(await page.$eval('#copy-link', (e) => e.hidden), false, 'Copy link is offered');
      // The browsers compress with the system's zlib at its default level,
      // as isotool does: the same world gives the same text both ways.
      const theirs = execFileSync(isotool, ['world-link', galleryFolder(world)]).toString().trim();
      assert.strictEqual(new URL(link.address).hash, theirs, 'the page\'s link is isotool world-link\'s');
      const files = unlinked(link.address);
      assert.ok(files.map.equals(fs.readFileSync(path.join(galleryFolder(world), 'MAP.DAT'))), 'the linked map');
      assert.ok(files.pictures.equals(shippedPictures), 'the shipped pictures');

      // A world isoedit makes up, linked while it runs: the map F2 saves.
      await page.select('#world-choice', 'shipped');
      await page.click('#no-map');
      await page.click('#run-isoedit');
      await lib.waitForRun(page, 'isoedit');
      const made = await makeLink(page);
      await page.focus('#screen');
      await lib.pressKey(page, 'F2');
      await lib.waitState(page, (s) => s.saves.length === 1);
      assert.ok(unlinked(made.address).map.equals((await lib.lastSave(page)).bytes), 'the made-up world\'s link');

      // isotool's links, with the shipped pictures and with pictures of its own.
      const own = Buffer.from(shippedPictures);
      own[3 * 17] = 63;
      const ownFolder = fs.mkdtempSync(path.join(scratch, 'own-'));
      fs.copyFileSync(path.join(galleryFolder(gallery[1].name), 'MAP.DAT'), path.join(ownFolder, 'MAP.DAT'));
      fs.writeFileSync(path.join(ownFolder, '_TAMO.DAT'), own);
      for (const folder of [galleryFolder(gallery[1].name), ownFolder]) {
        const theirs = execFileSync(isotool, ['world-link', folder]).toString().trim();
        const linkPage = await fresh();
        await linkPage.goto(origin + '/' + theirs);
        await lib.waitForRun(linkPage, 'isoview');
        await lib.settle(linkPage);
        lib.sameFrame(await lib.canvasRgb(linkPage), firstFrame('isoview', folder), 'isoview on isotool\'s link');
        const pictures = await lib.readState(linkPage, (s) => s.played.files['_TAMO.DAT'] !== undefined);
        assert.strictEqual(pictures, folder === ownFolder, 'the link\'s pictures travel only when they are its own');
        assert.strictEqual(await linkPage.$eval('#world-choice', (e) => e.value), 'link');
      }
    });

    it('offers the files of a world too long for a link', async () => {
      // Pictures of noise, sound for the loader: 48 images of 51 lines of 60 pixels.
      const records = [];
      let seed = 3;
      for (let i = 0; i < 48; i++) {
        const stream = [];
        for (let line = 0; line < 51; line++) {
          stream.push(0, 60);
          for (let x = 0; x < 60; x++) stream.push((seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24);
          stream.push(0xff);
        }
        stream.push(0xff);
        records.push(Buffer.from([stream.length & 0xff, stream.length >> 8]), Buffer.from(stream));
      }
      const folder = fs.mkdtempSync(path.join(scratch, 'noise-'));
      fs.writeFileSync(path.join(folder, '_TAMO.DAT'), Buffer.concat([shippedPictures.subarray(0, 768), ...records]));
      const page = await fresh();
      await page.goto(origin + '/');
      await (await page.$('#files')).uploadFile(path.join(folder, '_TAMO.DAT'));
      await lib.waitState(page, (s) => s.ownFiles['_TAMO.DAT'] !== undefined);
      const link = await makeLink(page);
      assert.ok(link.tooLong > 32000, `a link of ${link.tooLong} characters`);
      assert.match(await page.$eval('#status', (e) => e.textContent),
                   /more than the 32000 that every common browser opens, so it cannot travel in a link: Download/);
      assert.strictEqual(await page.$eval('#download-linked', (e) => e.hidden), false, 'Download is offered');
      assert.strictEqual(await page.$eval('#copy-link', (e) => e.hidden), true, 'no link to copy');
      assert.ok(!(await page.evaluate(() => location.hash)).includes('world='), 'the address holds no world');
    });

    it('refuses a hostile link with its words and plays the shipped world', async () => {
      const map = fs.readFileSync(path.join(shippedData, 'MAP.DAT'));
      const payload = Buffer.concat([Buffer.from([1, 0]), map]);
      const sound = raw(payload);
      const CASES = [
        ['bad characters', sound.slice(0, 100) + '*' + sound.slice(101), 'is not one a world link holds'],
        ['cut short', sound.slice(0, 807), 'is cut short'],
        ['a map byte short', raw(payload.subarray(0, payload.length - 1)), 'holds 29999 bytes where a map has'],
        ['a compression bomb', raw(Buffer.concat([payload, Buffer.alloc(22e6)])), 'unpacks to more than the largest'],
        ['too long', '#world=' + 'A'.repeat(32001), 'more than the 32000 a world link may have'],
      ];
      const shipped = firstFrame('isoview', shippedData);
      for (const [what, link, words] of CASES) {
        const page = await fresh();
        await page.goto(origin + '/' + link);
        await page.waitForFunction((text) => document.getElementById('status').textContent.includes(text),
                                   { timeout: 20000 }, words);
        assert.match(await page.$eval('#status', (e) => e.textContent),
                     /^This page's link holds no world it can open: .*\. The page plays the shipped world\.$/, what);
        assert.deepStrictEqual(await lib.readState(page, (s) => [s.played.name, s.runs]), ['shipped', 0], what);
        if (what !== 'a compression bomb') continue;
        await page.click('#run-isoview');
        await lib.waitForRun(page, 'isoview');
        await lib.settle(page);
        lib.sameFrame(await lib.canvasRgb(page), shipped, 'isoview after a refused link');
      }
    });
  });
}
