// The web page in Debian's chromium, held against the native engine: its
// canvas after each key equals the frame reference_frame draws for the same
// keys (pixel for pixel, through the same colour expansion), a key's
// picture goes on the canvas at the end of the engine's turn, isoedit's F2
// offers the map the engine saves, the user's own files are played,
// Escape's report and the exit status are shown, and the page raises no
// error.
//
//   node page_test.js SITE_FOLDER REFERENCE_FRAME SHIPPED_DATA_FOLDER
'use strict';

const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../host/web/serve.js');

const [site, referenceFrame, shippedData] = process.argv.slice(2);
const WIDTH = 640;
const HEIGHT = 480;
const BANK_LINES = '* VIDEO write bank : 0\n* VIDEO read  bank : 0\n* VIDEO shift bank : 0\n\n';

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-browser-'));
const problems = []; // page errors and console errors, from every scenario

// ---- the native frames ---------------------------------------------------------

// The frames the engine draws for `tokens` (reference_frame's keys, "@" a
// frame), run in `folder`; each as 640 x 480 RGB bytes.
function nativeFrames(program, folder, tokens) {
  const prefix = path.join(scratch, program + '-' + Math.random().toString(36).slice(2));
  execFileSync(referenceFrame, [program, prefix, ...tokens], { cwd: folder, stdio: ['ignore', 'ignore', 'inherit'] });
  const frames = [];
  for (let n = 1; fs.existsSync(prefix + '-' + n + '.ppm'); n++) {
    const ppm = fs.readFileSync(prefix + '-' + n + '.ppm');
    const header = '' + ppm.subarray(0, 15);
    assert.ok(header.startsWith('P6\n640 480\n255\n'), 'reference frame header');
    frames.push(ppm.subarray(15));
  }
  return frames;
}

// ---- the page --------------------------------------------------------------------

async function openPage(browser, origin, query) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1050 });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  page.on('console', (message) => {
    // The test's own reads of the canvas draw chromium's hint on readbacks.
    if (message.text().startsWith('Canvas2D: Multiple readback operations')) return;
    if (message.type() === 'error' || message.type() === 'warn') problems.push('console: ' + message.text());
  });
  await page.goto(origin + '/' + (query || ''));
  return page;
}

// Lets the page draw a few animation frames: the engine takes a key within
// milliseconds, and the canvas shows its frame by the next animation frame.
function settle(page) {
  return page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const next = () => (++frames >= 4 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }));
}

async function canvasRgb(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

function sameFrame(actual, expected, what) {
  assert.strictEqual(actual.length, WIDTH * HEIGHT * 3, what + ': canvas size');
  if (actual.equals(expected)) return;
  let differing = 0;
  let first = -1;
  for (let i = 0; i < actual.length; i += 3) {
    if (actual[i] !== expected[i] || actual[i + 1] !== expected[i + 1] || actual[i + 2] !== expected[i + 2]) {
      differing++;
      if (first < 0) first = i / 3;
    }
  }
  assert.fail(`${what}: ${differing} pixels differ from the native frame, the first at ` +
              `(${first % WIDTH}, ${Math.floor(first / WIDTH)})`);
}

async function waitForRun(page, program) {
  await page.waitForFunction((p) => window.isoPage.program === p && window.isoPage.framesShown > 0,
                             { timeout: 20000 }, program);
}

async function endWithEscape(page) {
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.isoPage.state === 'ended', { timeout: 20000 });
  return page.evaluate(() => ({
    status: window.isoPage.exitStatus,
    output: window.isoPage.output,
    shown: document.getElementById('status').textContent,
  }));
}

// A key by puppeteer's name, with modifiers before it: "Shift+Equal".
async function pressKey(page, spec) {
  const names = spec.split('+');
  const key = names.pop();
  for (const modifier of names) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of names.reverse()) await page.keyboard.up(modifier);
}

// ---- scenarios -------------------------------------------------------------------

// The browser keeps its own keys (F5 reloads, F12, Ctrl+R, Alt+Left) and
// they never reach the program; the program's keys are the page's. Events
// made in the page, so that none of them really reloads or goes back.
async function leavesTheBrowsersKeys(page) {
  const taken = await page.evaluate(() => {
    const keys = [['F5', {}], ['F12', {}], ['KeyR', { ctrlKey: true }], ['ArrowLeft', { altKey: true }],
                  ['ArrowUp', {}], ['F2', {}]];
    return keys.map(([code, modifiers]) => {
      const event = new KeyboardEvent('keydown', Object.assign({ code, key: code, cancelable: true }, modifiers));
      document.dispatchEvent(event);
      return event.defaultPrevented;
    });
  });
  assert.deepStrictEqual(taken, [false, false, false, false, true, true], 'keys the page takes');
}

// Each key of `keys` is a page key press and the reference_frame token of
// the same keystroke.
async function playsLikeTheNativeProgram(browser, origin, program, keys) {
  const tokens = ['@'];
  for (const [, token] of keys) tokens.push(token, '@');
  const expected = nativeFrames(program, shippedData, tokens);
  const page = await openPage(browser, origin, '?run=' + program);
  await waitForRun(page, program);
  await settle(page);
  sameFrame(await canvasRgb(page), expected[0], program + ', first frame');
  for (let k = 0; k < keys.length; k++) {
    const [press] = keys[k];
    await pressKey(page, press);
    await settle(page);
    sameFrame(await canvasRgb(page), expected[k + 1], `${program}, after ${keys.slice(0, k + 1).map((x) => x[0])}`);
  }
  if (program === 'isoview') await leavesTheBrowsersKeys(page);
  const end = await endWithEscape(page);
  assert.strictEqual(end.status, 0, program + ' exit status');
  assert.ok(end.output.startsWith(BANK_LINES), program + ' report: ' + end.output);
  assert.match(end.output, /\no Average Flipping : +[0-9]+\.[0-9]+\n$/, program + ' report');
  assert.match(end.shown, new RegExp(program + ' ended with exit status 0'));
  await page.close();
}

// A key's picture goes on the canvas as soon as the engine's turn that took
// it ends, not at the animation frame after that; and it is a whole frame.
// Every picture the page puts on the canvas is recorded, with whether an
// animation frame put it.
async function showsAKeyAtTheEndOfItsTurn(browser, origin) {
  const expected = nativeFrames('isoview', shippedData, ['@', 'Right', '@']);
  const page = await openPage(browser, origin, '?run=isoview');
  await waitForRun(page, 'isoview');
  await settle(page);
  await page.evaluate(() => {
    const record = { puts: [], inAnimationFrame: false };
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
      if (!last || last.rgb !== rgb) record.puts.push({ rgb, byAnimationFrame: record.inAnimationFrame });
      return put.call(this, image, ...rest);
    };
  });
  await settle(page); // the wrapped animation frame is the one the page asks for from now on
  await page.evaluate(() => { window.isoPutRecord.puts.length = 0; });
  await page.keyboard.press('ArrowRight');
  await settle(page);
  const puts = await page.evaluate(() => window.isoPutRecord.puts.map((p) => ({
    rgb: btoa(p.rgb), byAnimationFrame: p.byAnimationFrame })));
  const pictures = puts.map((p) => Buffer.from(p.rgb, 'base64'));
  // The first put after the key may still be the picture before it, from an
  // animation frame that came before the engine's turn.
  const first = pictures.length > 0 && pictures[0].equals(expected[0]) ? 1 : 0;
  assert.strictEqual(pictures.length, first + 1, 'the pictures put on the canvas after one key');
  sameFrame(pictures[first], expected[1], 'isoview, the picture put after Right');
  assert.strictEqual(puts[first].byAnimationFrame, false, 'the key\'s picture waited for an animation frame');
  await endWithEscape(page);
  await page.close();
}

// The user's own MAP.DAT (the shipped one, every cell a step higher) with
// the shipped _TAMO.DAT, opened through the file picker and, on a second
// page, dropped on the page under a lower-case name beside a file that is
// no data file (refused, and said so).
async function playsTheUsersOwnMap(browser, origin) {
  const folder = fs.mkdtempSync(path.join(scratch, 'own-'));
  const map = fs.readFileSync(path.join(shippedData, 'MAP.DAT'));
  for (let cell = 0; cell < map.length; cell += 3) map[cell + 1] = Math.min(map[cell + 1] + 1, 4);
  fs.writeFileSync(path.join(folder, 'MAP.DAT'), map);
  fs.copyFileSync(path.join(shippedData, '_TAMO.DAT'), path.join(folder, '_TAMO.DAT'));
  const [expected] = nativeFrames('isoview', folder, ['@']);
  for (const way of ['picked', 'dropped']) {
    const page = await openPage(browser, origin, '');
    if (way === 'picked') {
      const input = await page.$('#files');
      await input.uploadFile(path.join(folder, 'MAP.DAT'));
    } else {
      await page.evaluate((base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const files = new DataTransfer();
        files.items.add(new File([bytes], 'map.dat'));
        files.items.add(new File(['a note'], 'notes.txt'));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: files, bubbles: true, cancelable: true }));
      }, map.toString('base64'));
    }
    await page.waitForFunction(() => window.isoPage.ownFiles['MAP.DAT'] !== undefined);
    assert.match(await page.$eval('#world', (e) => e.textContent), /MAP\.DAT \(yours\)/);
    if (way === 'dropped') assert.match(await page.$eval('#status', (e) => e.textContent), /notes\.txt/);
    await page.click('#run-isoview');
    await waitForRun(page, 'isoview');
    await settle(page);
    sameFrame(await canvasRgb(page), expected, `isoview on the user's own map, ${way}`);
    await page.close();
  }
}

// Without MAP.DAT isoview ends at once with status 1, nothing on standard
// output and the file named on standard error; isoedit makes up a world.
async function runsWithoutAMap(browser, origin) {
  const page = await openPage(browser, origin, '');
  await page.click('#no-map');
  await page.click('#run-isoview');
  await page.waitForFunction(() => window.isoPage.state === 'ended', { timeout: 20000 });
  const viewer = await page.evaluate(() => window.isoPage);
  assert.strictEqual(viewer.exitStatus, 1, 'isoview without MAP.DAT');
  assert.strictEqual(viewer.output, '', 'isoview without MAP.DAT');
  assert.match(viewer.errorOutput, /MAP\.DAT/, 'isoview without MAP.DAT');
  await page.click('#run-isoedit');
  await waitForRun(page, 'isoedit');
  const end = await endWithEscape(page);
  assert.strictEqual(end.status, 0, 'isoedit on a world of its own');
  assert.ok(end.output.startsWith(BANK_LINES), 'isoedit report: ' + end.output);
  await page.close();
}

// F2 in isoedit: the map is offered as a download named MAP.DAT, byte for
// byte the map the native engine saves for the same keys; the page's title
// marks unsaved edits and loses the mark on saving; the chasers still step.
async function savesAsADownload(browser, origin) {
  const folder = fs.mkdtempSync(path.join(scratch, 'save-'));
  fs.copyFileSync(path.join(shippedData, '_TAMO.DAT'), path.join(folder, '_TAMO.DAT'));
  fs.copyFileSync(path.join(shippedData, 'MAP.DAT'), path.join(folder, 'MAP.DAT'));
  const [expected] = nativeFrames('isoedit', folder, ['Right', '+', 'F2', '@']);
  const saved = fs.readFileSync(path.join(folder, 'MAP.DAT'));
  const page = await openPage(browser, origin, '?run=isoedit');
  await waitForRun(page, 'isoedit');
  assert.strictEqual(await page.title(), 'isoedit — MAP.DAT');
  // One key a pass, as everywhere: keys typed within one pass are thrown away.
  for (const key of ['ArrowRight', 'NumpadAdd']) {
    await pressKey(page, key);
    await settle(page);
  }
  await page.waitForFunction(() => document.title === 'isoedit — MAP.DAT *');
  await pressKey(page, 'F2');
  await page.waitForFunction(() => window.isoPage.saves.length === 1);
  await page.waitForFunction(() => document.title === 'isoedit — MAP.DAT');
  const download = await page.evaluate(() => ({
    name: window.isoPage.saves[0].name,
    base64: btoa(String.fromCharCode(...window.isoPage.saves[0].bytes)),
  }));
  assert.strictEqual(download.name, 'MAP.DAT');
  assert.ok(Buffer.from(download.base64, 'base64').equals(saved), 'the download is the map the engine saves');
  await settle(page);
  sameFrame(await canvasRgb(page), expected, 'isoedit after F2');
  await page.close();
}

async function main() {
  const server = await serve(site, 0);
  const origin = 'http://127.0.0.1:' + server.address().port;
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // chromium refuses root otherwise
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    userDataDir: fs.mkdtempSync(path.join(scratch, 'profile-')),
    args,
  });
  try {
    await playsLikeTheNativeProgram(browser, origin, 'isoview', [
      ['ArrowRight', 'Right'], ['ArrowRight', 'Right'], ['ArrowDown', 'Down'], ['Numpad4', 'Left'],
      ['KeyA', 'a'], ['ArrowUp', 'Up']]);
    await playsLikeTheNativeProgram(browser, origin, 'isoedit', [
      ['Digit3', '3'], ['NumpadAdd', '+'], ['Shift+Equal', '+'], ['Slash', '/'], ['NumpadMultiply', '*'],
      ['Minus', '-'], ['ArrowLeft', 'Left'], ['Digit6', '6'], ['NumpadSubtract', '-'], ['NumpadDivide', '/']]);
    await showsAKeyAtTheEndOfItsTurn(browser, origin);
    await savesAsADownload(browser, origin);
    await playsTheUsersOwnMap(browser, origin);
    await runsWithoutAMap(browser, origin);
    assert.deepStrictEqual(problems, [], 'the page raised errors');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  console.log('browser test: the page plays both programs exactly as the native engine');
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
