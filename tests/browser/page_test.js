// The web page in Debian's chromium and firefox-esr, held against the
// native engine: its canvas after each key equals the frame reference_frame
// draws for the same keys (pixel for pixel, through the same colour
// expansion), a key's picture goes on the canvas at the end of the engine's
// turn, isoedit's F2 offers and keeps the map the engine saves, the user's
// own files are played, nothing is lost without a question, failures are
// said on the page, and the page raises no error. Each scenario is a test
// of its own, in a fresh browser context.
//
//   node page_test.js SITE_FOLDER REFERENCE_FRAME SHIPPED_DATA_FOLDER
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { Transform } = require('node:stream');
const { after, before, describe, it } = require('node:test');
const { serve } = require('../../host/web/serve.js');
const { BROWSERS, launch } = require('./browsers.js');
const lib = require('./page_lib.js');

const [site, referenceFrame, shippedData] = process.argv.slice(2).map((arg) => path.resolve(arg));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-browser-'));
const UNSAVED = 'Unsaved changes to MAP.DAT — F2 saves · Escape again quits without saving';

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

const native = (program, folder, tokens) => lib.nativeFrames(referenceFrame, scratch, program, folder, tokens);

// A server that passes on what the site's server answers at about
// `bytesPerSecond` an answer, in pieces of 4 KB, as a slow connection would.
function slowServer(target, bytesPerSecond) {
  const PIECE = 4096;
  const throttled = () => new Transform({
    transform(chunk, encoding, done) {
      let at = 0;
      const next = () => {
        if (at >= chunk.length) {
          done();
          return;
        }
        const piece = chunk.subarray(at, at + PIECE);
        at += piece.length;
        this.push(piece);
        setTimeout(next, (1000 * piece.length) / bytesPerSecond);
      };
      next();
    },
  });
  const server = http.createServer((request, response) => {
    const ask = { host: '127.0.0.1', port: target, path: request.url, method: request.method, headers: request.headers };
    const upstream = http.request(ask, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(throttled()).pipe(response);
    });
    upstream.on('error', () => response.destroy());
    request.pipe(upstream);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A folder holding the shipped world, for the engine to save into.
function worldFolder(prefix) {
  const folder = fs.mkdtempSync(path.join(scratch, prefix));
  for (const name of ['_TAMO.DAT', 'MAP.DAT']) fs.copyFileSync(path.join(shippedData, name), path.join(folder, name));
  return folder;
}

// The shipped map with every cell a step higher.
function raisedMap() {
  const map = fs.readFileSync(path.join(shippedData, 'MAP.DAT'));
  for (let cell = 0; cell < map.length; cell += 3) map[cell + 1] = Math.min(map[cell + 1] + 1, 4);
  return map;
}

// The status line the page shows beside its key list, and as its state.
async function shownStatus(page) {
  return {
    state: await lib.readState(page, (s) => s.status),
    line: await page.$eval('#program-status', (e) => (e.hidden ? '' : e.textContent)),
  };
}

// Each key of `keys` is a page key press and the reference_frame token of
// the same keystroke. After each the picture and the program's status are
// the native engine's; at the end, so are the messages it showed.
async function playsLikeTheNativeProgram(page, program, keys) {
  const tokens = ['@'];
  for (const [, token] of keys) tokens.push(token, '@');
  const expected = lib.nativeShots(referenceFrame, scratch, program, shippedData, tokens);
  await page.goto(origin + '/?run=' + program);
  await lib.waitForRun(page, program);
  await lib.settle(page);
  lib.sameFrame(await lib.canvasRgb(page), expected.frames[0], program + ', first frame');
  const status = expected.statuses[0];
  assert.deepStrictEqual(await shownStatus(page), { state: status, line: status }, program + ', status at the start');
  for (let k = 0; k < keys.length; k++) {
    await lib.pressKey(page, keys[k][0]);
    await lib.settle(page);
    const what = `${program}, after ${keys.slice(0, k + 1).map((x) => x[0])}`;
    lib.sameFrame(await lib.canvasRgb(page), expected.frames[k + 1], what);
    const now = expected.statuses[k + 1];
    assert.deepStrictEqual(await shownStatus(page), { state: now, line: now }, what + ': the status');
  }
  assert.deepStrictEqual(await lib.readState(page, (s) => s.messages), expected.messages, program + ': messages');
}

// The browser keeps its own keys (F5 reloads, F12, Ctrl+R, Alt+Left, Tab)
// and they never reach the program; the program's keys are the page's.
// Events made in the page, so that none of them really reloads or goes back.
async function leavesTheBrowsersKeys(page) {
  const taken = await page.evaluate(() => {
    const keys = [['F5', {}], ['F12', {}], ['KeyR', { ctrlKey: true }], ['ArrowLeft', { altKey: true }],
                  ['Tab', {}], ['KeyZ', { metaKey: true }], ['ArrowUp', {}], ['F2', {}], ['KeyZ', { ctrlKey: true }]];
    return keys.map(([code, modifiers]) => {
      const event = new KeyboardEvent('keydown', Object.assign({ code, key: code, bubbles: true, cancelable: true }, modifiers));
      document.getElementById('screen').dispatchEvent(event);
      return event.defaultPrevented;
    });
  });
  assert.deepStrictEqual(taken, [false, false, false, false, false, false, true, true, true], 'keys the page takes');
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
    // Each scenario starts with nothing kept: a context of its own.
    const fresh = async (viewport) => {
      if (context) await context.close();
      context = await browser.createBrowserContext();
      return lib.openPage(context, null, viewport);
    };

    it('plays isoview frame for frame as the native engine, and Escape ends it with the report', async () => {
      const page = await fresh();
      await playsLikeTheNativeProgram(page, 'isoview', [
        ['ArrowRight', 'Right'], ['ArrowRight', 'Right'], ['ArrowDown', 'Down'], ['Numpad4', 'Left'],
        ['KeyA', 'a'], ['ArrowUp', 'Up']]);
      await leavesTheBrowsersKeys(page);
      // The keys it typed (ArrowUp, F2, Ctrl+Z) are read in one pass, whose
      // read throws away what is typed meanwhile: Escape comes after it.
      await lib.settle(page);
      lib.checkReport(await lib.endWithEscape(page), 'isoview');
    });

    it('plays isoedit frame for frame as the native engine', async () => {
      const page = await fresh();
      await playsLikeTheNativeProgram(page, 'isoedit', [
        ['Digit3', '3'], ['NumpadAdd', '+'], ['Shift+Equal', '+'], ['Slash', '/'], ['NumpadMultiply', '*'],
        ['Minus', '-'], ['ArrowLeft', 'Left'], ['Digit6', '6'], ['NumpadSubtract', '-'], ['NumpadDivide', '/'],
        ['Control+KeyZ', 'ctrl+KeyZ'], ['Control+KeyZ', 'ctrl+KeyZ'], ['Control+KeyY', 'ctrl+KeyY']]);
      const messages = await lib.readState(page, (s) => s.messages);
      assert.match(messages[messages.length - 1], /^Redo: /);
      assert.strictEqual(await page.$eval('#status', (e) => e.textContent), messages[messages.length - 1],
                         'the live status line after the redo');
      await lib.pressKey(page, 'F2'); // saved: Escape is not held
      await lib.waitState(page, (s) => !s.unsaved);
      lib.checkReport(await lib.endWithEscape(page), 'isoedit');
    });

    // Every picture the page puts on the canvas is recorded, with whether
    // an animation frame put it, and every put is counted: a program that
    // waits for a key draws the same picture again and again, and the
    // canvas takes it only when it changes.
    it('puts only new pictures on the canvas, a key\'s at the end of the engine\'s turn, whole', async () => {
      const expected = native('isoview', shippedData, ['@', 'Right', '@']);
      const page = await fresh();
      await page.goto(origin + '/?run=isoview');
      await lib.waitForRun(page, 'isoview');
      await lib.settle(page);
      await page.evaluate(() => {
        const record = { puts: [], all: 0, inAnimationFrame: false };
        window.isoPutRecord = record;
        const ask = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (callback) => ask((time) => {
          record.inAnimationFrame = true;
          try {
            callback(time);
          } finally {
            record.inAnimationFrame = false;
          }
        });
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
          let rgb = '';
          for (let i = 0; i < image.data.length; i += 4) {
            rgb += String.fromCharCode(image.data[i], image.data[i + 1], image.data[i + 2]);
          }
          const last = record.puts[record.puts.length - 1];
          record.all++;
          if (!last || last.rgb !== rgb) record.puts.push({ rgb, byAnimationFrame: record.inAnimationFrame });
          return put.call(this, image, ...rest);
        };
      });
      await lib.settle(page); // the wrapped animation frame is the one the page asks for from now on
      await lib.settle(page);
      assert.strictEqual(await page.evaluate(() => window.isoPutRecord.all), 0, 'puts while the picture stood still');
      await page.keyboard.press('ArrowRight');
      await lib.settle(page);
      const { puts, all } = await page.evaluate(() => ({
        puts: window.isoPutRecord.puts.map((p) => ({ rgb: btoa(p.rgb), byAnimationFrame: p.byAnimationFrame })),
        all: window.isoPutRecord.all,
      }));
      assert.strictEqual(all, puts.length, 'puts after one key, each a new picture');
      const pictures = puts.map((p) => Buffer.from(p.rgb, 'base64'));
      // The first put after the key may still be the picture before it, from
      // an animation frame that came before the engine's turn.
      const first = pictures.length > 0 && pictures[0].equals(expected[0]) ? 1 : 0;
      assert.strictEqual(pictures.length, first + 1, 'the pictures put on the canvas after one key');
      lib.sameFrame(pictures[first], expected[1], 'isoview, the picture put after Right');
      assert.strictEqual(puts[first].byAnimationFrame, false, 'the key\'s picture waited for an animation frame');
    });

    // F2: the map is offered as a download named MAP.DAT, byte for byte the
    // map the native engine saves for the same keys, and kept in the
    // browser: the page's next visit plays it, says so, and goes back to the
    // shipped world when asked twice.
    it('saves with F2 as a download and in the browser, and opens the kept world on the next visit', async () => {
      const folder = worldFolder('save-');
      const [expected] = native('isoedit', folder, ['Right', '+', 'F2', '@']);
      const saved = fs.readFileSync(path.join(folder, 'MAP.DAT'));
      const [kept] = native('isoview', folder, ['@']);
      const page = await fresh();
      await page.goto(origin + '/?run=isoedit');
      await lib.waitForRun(page, 'isoedit');
      assert.strictEqual(await page.title(), 'isoedit — MAP.DAT');
      // One key a pass, as everywhere: keys typed within one pass are thrown away.
      for (const key of ['ArrowRight', 'NumpadAdd']) {
        await lib.pressKey(page, key);
        await lib.settle(page);
      }
      await page.waitForFunction(() => document.title === 'isoedit — MAP.DAT *');
      await lib.pressKey(page, 'F2');
      await lib.waitState(page, (s) => s.saves.length === 1 && s.world === 'kept');
      await page.waitForFunction(() => document.title === 'isoedit — MAP.DAT');
      // The message says where the map went, and goes away after a few
      // seconds as the window's does.
      const said = 'Saved MAP.DAT in this browser, as your world · downloaded as MAP.DAT';
      assert.deepStrictEqual(await lib.readState(page, (s) => s.messages), [said]);
      assert.strictEqual(await page.$eval('#world-choice', (e) => e.value), 'own', 'the World list after F2');
      await page.waitForFunction(() => document.getElementById('status').textContent === '', { timeout: 15000 });
      const download = await lib.lastSave(page);
      assert.strictEqual(download.name, 'MAP.DAT');
      assert.ok(download.bytes.equals(saved), 'the download is the map the engine saves');
      await lib.settle(page);
      lib.sameFrame(await lib.canvasRgb(page), expected, 'isoedit after F2');

      await page.goto(origin + '/');
      await lib.waitState(page, (s) => s.world === 'kept');
      assert.match(await page.$eval('#world', (e) => e.textContent), /MAP\.DAT \(yours\).*kept in this browser/);
      assert.match(await page.$eval('#status', (e) => e.textContent), /kept in this browser is opened/);
      await page.click('#run-isoview');
      await lib.waitForRun(page, 'isoview');
      await lib.settle(page);
      lib.sameFrame(await lib.canvasRgb(page), kept, 'isoview on the kept world');
      await lib.endWithEscape(page);

      await page.click('#shipped-world');
      assert.strictEqual(await lib.readState(page, (s) => s.world), 'kept', 'the first click only asks');
      await page.click('#shipped-world');
      await lib.waitState(page, (s) => s.world === 'shipped');
      await page.goto(origin + '/');
      await lib.waitState(page, (s) => s.runs === 0);
      await page.waitForFunction(() => /shipped/.test(document.getElementById('status').textContent) ||
                                       /Choose/.test(document.getElementById('status').textContent));
      assert.strictEqual(await lib.readState(page, (s) => s.world), 'shipped', 'forgotten for the next visit');
    });

    // Through the file picker, and dropped on the page under names a
    // browser gives a second download, beside files it refuses with why.
    it('plays the user\'s own map, taken by its contents, and says what it refused', async () => {
      const folder = fs.mkdtempSync(path.join(scratch, 'own-'));
      const map = raisedMap();
      fs.writeFileSync(path.join(folder, 'MAP (1).DAT'), map);
      fs.writeFileSync(path.join(folder, 'MAP.DAT'), map);
      fs.copyFileSync(path.join(shippedData, '_TAMO.DAT'), path.join(folder, '_TAMO.DAT'));
      const [expected] = native('isoview', folder, ['@']);
      for (const way of ['picked', 'dropped']) {
        const page = await fresh();
        await page.goto(origin + '/');
        if (way === 'picked') {
          const input = await page.$('#files');
          await input.uploadFile(path.join(folder, 'MAP (1).DAT'));
        } else {
          await page.evaluate((base64) => {
            const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
            // What a browser hands over for a folder named MAP.DAT: a file that cannot be read.
            const folder = new File([], 'MAP.DAT');
            folder.arrayBuffer = () => Promise.reject(new DOMException('could not be found', 'NotFoundError'));
            const files = [new File([bytes], 'map(2).dat'), new File(['a note'], 'notes.txt'),
                           new File(['short'], 'MAP (3).DAT'), folder];
            const drop = new DragEvent('drop', { dataTransfer: new DataTransfer(), bubbles: true, cancelable: true });
            Object.defineProperty(drop.dataTransfer, 'files', { value: files });
            document.body.dispatchEvent(drop);
          }, map.toString('base64'));
        }
        await lib.waitState(page, (s) => s.ownFiles['MAP.DAT'] !== undefined);
        assert.match(await page.$eval('#world', (e) => e.textContent), /MAP\.DAT \(yours\)/);
        if (way === 'dropped') {
          const said = await page.$eval('#status', (e) => e.textContent);
          for (const refused of [/notes\.txt: not a data file/, /MAP \(3\)\.DAT: neither a map/,
                                 /MAP\.DAT: a folder, or a file the browser could not read/]) {
            assert.match(said, refused);
          }
        }
        await page.click('#run-isoview');
        await lib.waitForRun(page, 'isoview');
        await lib.settle(page);
        lib.sameFrame(await lib.canvasRgb(page), expected, `isoview on the user's own map, ${way}`);
      }
    });

    // Without MAP.DAT isoview ends at once with status 1, nothing on
    // standard output and the file named on standard error; isoedit makes
    // up a world, which no file holds yet (so Escape asks first). The world
    // line no longer names a shipped MAP.DAT.
    it('runs without a map when asked', async () => {
      const page = await fresh();
      await page.goto(origin + '/');
      await page.click('#no-map');
      const world = await page.$eval('#world', (e) => e.textContent);
      assert.doesNotMatch(world, /MAP\.DAT \(shipped\)/);
      assert.match(world, /no MAP\.DAT/);
      await page.click('#run-isoview');
      await lib.waitState(page, (s) => s.state === 'ended');
      const viewer = await lib.readState(page, (s) => ({ status: s.exitStatus, output: s.output, errors: s.errorOutput }));
      assert.strictEqual(viewer.status, 1, 'isoview without MAP.DAT');
      assert.strictEqual(viewer.output, '', 'isoview without MAP.DAT');
      assert.match(viewer.errors, /MAP\.DAT/, 'isoview without MAP.DAT');
      await page.click('#run-isoedit');
      await lib.waitForRun(page, 'isoedit');
      await page.keyboard.press('Escape');
      await page.waitForFunction((text) => document.getElementById('status').textContent === text, {}, UNSAVED);
      lib.checkReport(await lib.endWithEscape(page), 'isoedit');
    });

    // The first Escape with unsaved edits asks, in the live status line, for
    // a few seconds; any other key takes the question back and goes to the
    // program; the second Escape ends the run with its report. Switching
    // program asks too, and the browser asks before the page is left.
    it('asks before unsaved edits are lost', async () => {
      const page = await fresh();
      await page.goto(origin + '/?run=isoedit');
      await lib.waitForRun(page, 'isoedit');
      await lib.pressKey(page, 'NumpadAdd');
      await lib.waitState(page, (s) => s.unsaved);
      const leaving = await page.evaluate(() => {
        const event = new Event('beforeunload', { cancelable: true });
        window.dispatchEvent(event);
        return event.defaultPrevented;
      });
      assert.strictEqual(leaving, true, 'beforeunload holds the page');

      await page.keyboard.press('Escape');
      await lib.settle(page);
      assert.strictEqual(await page.$eval('#status', (e) => e.textContent), UNSAVED);
      assert.strictEqual(await page.$eval('#status', (e) => e.getAttribute('role')), 'status');
      assert.strictEqual(await lib.readState(page, (s) => s.state), 'running', 'the first Escape ended the run');
      const before = await lib.canvasRgb(page);
      await page.keyboard.press('ArrowRight');
      await lib.settle(page);
      assert.strictEqual(await page.$eval('#status', (e) => e.textContent), '', 'another key keeps the question');
      assert.ok(!before.equals(await lib.canvasRgb(page)), 'the key after the question did not reach the program');

      await page.click('#run-isoview');
      assert.match(await page.$eval('#status', (e) => e.textContent), /^Unsaved changes to MAP\.DAT — F2 saves/);
      assert.strictEqual(await lib.readState(page, (s) => s.program), 'isoedit', 'switched without asking');
      // The question goes away when its time is up, and then a click asks again.
      await page.waitForFunction(() => document.getElementById('status').textContent === '', { timeout: 15000 });
      await page.click('#run-isoview');
      assert.match(await page.$eval('#status', (e) => e.textContent), /^Unsaved changes to MAP\.DAT — F2 saves/);
      assert.strictEqual(await lib.readState(page, (s) => s.program), 'isoedit', 'a click after the question ended');

      await page.focus('#screen');
      await page.keyboard.press('Escape');
      assert.strictEqual(await page.$eval('#status', (e) => e.textContent), UNSAVED);
      await page.keyboard.press('Escape');
      await lib.waitState(page, (s) => s.state === 'ended');
      assert.strictEqual(await lib.readState(page, (s) => s.exitStatus), 0);
      const left = await page.evaluate(() => {
        const event = new Event('beforeunload', { cancelable: true });
        window.dispatchEvent(event);
        return event.defaultPrevented;
      });
      assert.strictEqual(left, false, 'beforeunload after the run');
    });

    it('lists the running program\'s keys beside the picture', async () => {
      const page = await fresh();
      await page.goto(origin + '/?run=isoedit');
      await lib.waitForRun(page, 'isoedit');
      assert.strictEqual(await page.$eval('#help', (e) => e.hidden), true, 'the key list at the start');
      await page.click('#show-keys');
      const rows = await page.$$eval('#keys tr', (trs) => trs.map((tr) => tr.textContent));
      assert.strictEqual(await page.$eval('#help', (e) => e.hidden), false);
      for (const key of [/^arrow keys/, /^1 to 6/, /^F2.*download named MAP\.DAT/, /^Escape.*where the picture was/]) {
        assert.ok(rows.some((row) => key.test(row)), `the key list has ${key}: ${rows.join(' | ')}`);
      }
      // The page keeps no MAP.BAK and has no standard output.
      assert.ok(!rows.some((row) => /MAP\.BAK|standard output/.test(row)), rows.join(' | '));
      await page.focus('#screen');
      lib.checkReport(await lib.endWithEscape(page), 'isoedit');
    });

    // Tab leaves the picture for the page's buttons without reaching the
    // program; the Stop button ends the run as Escape does.
    it('lets the keyboard reach the buttons and Stop end the program', async () => {
      const page = await fresh();
      await page.goto(origin + '/?run=isoview');
      await lib.waitForRun(page, 'isoview');
      await lib.settle(page);
      const canvas = await page.$eval('#screen', (e) => ({ tabIndex: e.tabIndex, label: e.getAttribute('aria-label'),
                                                           focused: document.activeElement === e }));
      assert.deepStrictEqual([canvas.tabIndex, canvas.focused], [0, true], 'the picture has the focus');
      assert.ok(canvas.label.length > 0, 'the picture has a name');
      const before = await lib.canvasRgb(page);
      await lib.pressKey(page, 'Shift+Tab');
      await lib.settle(page);
      assert.strictEqual(await page.evaluate(() => document.activeElement.tagName), 'BUTTON', 'Shift+Tab');
      assert.ok(before.equals(await lib.canvasRgb(page)), 'Tab reached the program');
      await page.focus('#stop');
      await page.keyboard.press('Enter');
      await lib.waitState(page, (s) => s.state === 'ended');
      assert.strictEqual(await lib.readState(page, (s) => s.exitStatus), 0);
      assert.strictEqual(await page.$eval('#stop', (e) => e.hidden), true, 'Stop after the run');
    });

    it('presents the picture at the display\'s rate while a program runs', async () => {
      const page = await fresh();
      await page.goto(origin + '/?run=isoview');
      await lib.waitForRun(page, 'isoview');
      const [shown, frames] = await page.evaluate(async () => {
        const { pageState } = await import('./state.js');
        const start = pageState.framesShown;
        let count = 0;
        await new Promise((resolve) => {
          const begin = performance.now();
          const next = () => { count++; if (performance.now() - begin < 3000) requestAnimationFrame(next); else resolve(); };
          requestAnimationFrame(next);
        });
        return [pageState.framesShown - start, count];
      });
      // Headless browsers make about 60 display frames a second; each shows the picture.
      assert.ok(frames >= 120, `${frames} animation frames in 3 s`);
      assert.ok(shown >= frames - 3, `${shown} pictures shown in ${frames} animation frames`);
    });

    // Every text the status line showed while the program loaded, over a
    // connection of 64 KB a second: the WebAssembly's progress in steps
    // that grow up to its whole size, then the run.
    it('shows its progress while loading over a slow connection', async () => {
      const slow = await slowServer(server.address().port, 64 * 1024);
      try {
        const page = await fresh();
        await page.evaluateOnNewDocument(() => {
          window.isoSaid = [];
          document.addEventListener('readystatechange', () => {
            const status = document.getElementById('status');
            if (document.readyState !== 'interactive' || !status) return;
            new MutationObserver(() => window.isoSaid.push(status.textContent))
              .observe(status, { childList: true, characterData: true, subtree: true });
          });
        });
        await page.goto('http://127.0.0.1:' + slow.address().port + '/?run=isoview');
        await lib.waitForRun(page, 'isoview');
        const said = await page.evaluate(() => window.isoSaid);
        const whole = Math.round(fs.statSync(path.join(site, 'isoview.wasm')).size / 1024);
        const steps = said.map((text) => /^Loading isoview: ([0-9]+) KB of ([0-9]+) KB…$/.exec(text)).filter(Boolean);
        assert.ok(steps.length >= 5, 'the steps of loading shown: ' + JSON.stringify(said));
        assert.ok(steps.every((step) => Number(step[2]) === whole), `each step of ${whole} KB: ${JSON.stringify(said)}`);
        const received = steps.map((step) => Number(step[1]));
        assert.ok(received.every((kb, i) => i === 0 || kb >= received[i - 1]), 'progress went back: ' + received);
        assert.strictEqual(received[received.length - 1], whole, 'the last step');
        assert.ok(received[0] < whole / 2, 'the first step came late: ' + received);
      } finally {
        slow.close();
      }
    });

    // Opened as a file, the page says why it cannot run there and what to
    // do, whether the browser loads its modules from file:// or not.
    it('says what to do when opened from a file:// address', async () => {
      const page = await fresh();
      await page.goto('file://' + path.join(site, 'index.html'));
      await page.waitForFunction(() => /file:\/\/ address/.test(document.getElementById('status').textContent));
      await lib.settle(page);
      await new Promise((resolve) => setTimeout(resolve, 500)); // a module that failed to load has said so by now
      const said = await page.$eval('#status', (e) => e.textContent);
      assert.match(said, /^This page does not work from a file:\/\/ address: .*make web-serve or any static web server/);
      const buttons = await page.$$eval('#run-isoview, #run-isoedit', (all) => all.map((b) => b.disabled));
      assert.deepStrictEqual(buttons, [true, true], 'the programs\' buttons, which cannot work there');
      // Chromium says on its console what it refused to load.
      lib.problems.splice(0, lib.problems.length, ...lib.problems.filter((p) => !/file:|CORS|ERR_FAILED/.test(p)));
    });

    it('says on the page what is missing when a file of the site is', async () => {
      const partial = fs.mkdtempSync(path.join(scratch, 'site-'));
      fs.cpSync(site, partial, { recursive: true });
      for (const name of fs.readdirSync(partial)) if (name.startsWith('isoview.wasm')) fs.rmSync(path.join(partial, name));
      const broken = await serve(partial, 0);
      try {
        const page = await fresh();
        await page.goto('http://127.0.0.1:' + broken.address().port + '/?run=isoview');
        await lib.waitState(page, (s) => s.state === 'failed');
        assert.match(await page.$eval('#status', (e) => e.textContent),
                     /isoview\.wasm is missing from the site \(the server answered 404\)\..*make web/);
        await page.click('#run-isoedit');
        await lib.waitForRun(page, 'isoedit');
      } finally {
        broken.close();
      }
      lib.problems.splice(0, lib.problems.length, ...lib.problems.filter((p) => !/404/.test(p)));
    });
  });
}
