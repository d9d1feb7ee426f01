// What the browser scenarios share: the native engine's frames for a list
// of keys, the page's state (its module state.js), the canvas, keys, and
// the checks on them.
'use strict';

const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const WIDTH = 640;
const HEIGHT = 480;
const BANK_LINES = '* VIDEO write bank : 0\n* VIDEO read  bank : 0\n* VIDEO shift bank : 0\n\n';

// What the engine shows for `tokens` (reference_frame's keys, "@" a shot),
// run in `folder`: at each shot the frame, as 640 x 480 RGB bytes, and the
// program's status line then (isoedit's cell, ground, height and inset);
// and every message it showed the user (a save, an undo), in order.
function nativeShots(referenceFrame, scratch, program, folder, tokens) {
  const prefix = path.join(scratch, program + '-' + Math.random().toString(36).slice(2));
  execFileSync(referenceFrame, [program, prefix, ...tokens], { cwd: folder, stdio: ['ignore', 'ignore', 'inherit'] });
  const messages = fs.readFileSync(prefix + '.messages', 'utf8').split('\n').slice(0, -1);
  const shots = { frames: [], statuses: [], messages };
  for (let n = 1; fs.existsSync(prefix + '-' + n + '.ppm'); n++) {
    const ppm = fs.readFileSync(prefix + '-' + n + '.ppm');
    assert.ok(String(ppm.subarray(0, 15)).startsWith('P6\n640 480\n255\n'), 'reference frame header');
    shots.frames.push(ppm.subarray(15));
    shots.statuses.push(fs.readFileSync(prefix + '-' + n + '.status', 'utf8'));
  }
  return shots;
}

function nativeFrames(referenceFrame, scratch, program, folder, tokens) {
  return nativeShots(referenceFrame, scratch, program, folder, tokens).frames;
}

// Page errors and console errors of every page opened with `openPage`.
const problems = [];

// How long a page is waited for (loading, a state, a title): far more than
// a page needs, since a loaded machine running other suites beside this one
// can make the engine's start or a frame take many seconds, and the wait is
// never what a test is about. Waits for something that must come in a few
// seconds (a message going away) keep shorter times of their own.
const PAGE_WAIT = 60000;

async function openPage(browser, url, viewport) {
  const page = await browser.newPage();
  page.setDefaultTimeout(PAGE_WAIT);
  if (viewport !== null) await page.setViewport(viewport || { width: 1400, height: 1050 });
  page.on('pageerror', (error) => problems.push(`${browser.isoName}: page error: ${error.message}`));
  page.on('console', (message) => {
    // The test's own reads of the canvas draw chromium's hint on readbacks.
    if (message.text().startsWith('Canvas2D: Multiple readback operations')) return;
    if (message.type() === 'error' || message.type() === 'warn') {
      problems.push(`${browser.isoName}: console: ${message.text()}`);
    }
  });
  if (url) await page.goto(url);
  return page;
}

// `read(pageState, argument)` in the page, its result back (JSON).
function readState(page, read, argument) {
  return page.evaluate(async (source, arg) => {
    const { pageState } = await import('./state.js');
    return (0, eval)(source)(pageState, arg);
  }, read.toString(), argument);
}

// Waits until `test(pageState, argument)` holds in the page.
async function waitState(page, test, argument, timeout = PAGE_WAIT) {
  await page.waitForFunction(async (source, arg) => {
    const { pageState } = await import('./state.js');
    return Boolean((0, eval)(source)(pageState, arg));
  }, { timeout, polling: 50 }, test.toString(), argument);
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

// The engine's picture as the page last put it, 640 x 480 RGB.
async function canvasRgb(page) {
  const base64 = await page.evaluate(async () => {
    const canvas = (await import('./state.js')).pageState.picture;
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
  await waitState(page, (s, p) => s.program === p && s.state === 'running' && s.framesShown > 0, program);
}

async function endWithEscape(page) {
  await page.keyboard.press('Escape');
  await waitState(page, (s) => s.state === 'ended');
  return {
    status: await readState(page, (s) => s.exitStatus),
    output: await readState(page, (s) => s.output),
    shown: await page.$eval('#status', (e) => e.textContent),
  };
}

function checkReport(end, program) {
  assert.strictEqual(end.status, 0, program + ' exit status');
  assert.ok(end.output.startsWith(BANK_LINES), program + ' report: ' + end.output);
  assert.match(end.output, /\no Average Flipping : +[0-9]+\.[0-9]+\n$/, program + ' report');
  assert.match(end.shown, new RegExp(program + ' ended with exit status 0'));
}

// A key by puppeteer's name, with modifiers before it: "Shift+Equal".
async function pressKey(page, spec) {
  const names = spec.split('+');
  const key = names.pop();
  for (const modifier of names) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of names.reverse()) await page.keyboard.up(modifier);
}

// The files of the last save the page offered: { name, bytes (Buffer) }.
async function lastSave(page) {
  const save = await readState(page, (s) => {
    const last = s.saves[s.saves.length - 1];
    return last && { name: last.name, base64: btoa(String.fromCharCode(...last.bytes)) };
  });
  return save && { name: save.name, bytes: Buffer.from(save.base64, 'base64') };
}

module.exports = {
  WIDTH, HEIGHT, problems, nativeShots, nativeFrames, openPage, readState, waitState, settle, canvasRgb, sameFrame, waitForRun,
  endWithEscape, checkReport, pressKey, lastSave,
};
