// The page's fullscreen in Debian's chromium with a window of its own, on a
// private X server: F11 and the Fullscreen button make the stage fullscreen
// and back, the picture is fitted again each time (the largest whole-number
// scale, centred), F11 never reaches the program, and the program's keys
// still do while fullscreen.
//
//   node fullscreen_test.js SITE_FOLDER
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { it } = require('node:test');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../host/web/serve.js');
const { readState, waitState } = require('./page_lib.js');
const { startX } = require('./private_x.js');

const [site] = process.argv.slice(2);

// Chromium's window: less than 832 lines (twice the picture's 416) for the
// stage under the page's bar and the browser's own, so the picture is at
// scale 1 in the window, and at least 832 when the stage has the window's
// whole page (or the screen), so that it is at scale 2 in fullscreen.
const WINDOW = { width: 1300, height: 900 };

// A checksum of the engine's picture, kept in the page for waitForFunction.
function installCanvasSum() {
  window.canvasSum = async () => {
    const canvas = (await import('./state.js')).pageState.picture;
    const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let sum = 0;
    for (let i = 0; i < rgba.length; i++) sum = (sum * 31 + rgba[i]) >>> 0;
    return sum;
  };
}

async function picture(page) {
  return page.evaluate(async () => {
    const canvas = document.getElementById('screen');
    const stage = document.getElementById('picture-area');
    return {
      fullscreen: document.fullscreenElement ? document.fullscreenElement.id : null,
      stage: [stage.clientWidth, stage.clientHeight],
      place: [canvas.style.left, canvas.style.top, canvas.style.width, canvas.style.height].map(parseFloat),
      sum: await window.canvasSum(),
    };
  });
}

// The picture at `scale`, centred in the stage (to a pixel: the stage's
// own corner may lie between two).
function fitted(shown, scale, what) {
  const [width, height] = [640 * scale, 480 * scale];
  const [stageWidth, stageHeight] = shown.stage;
  const [left, top] = [(stageWidth - width) / 2, (stageHeight - height) / 2];
  assert.deepStrictEqual(shown.place.slice(2), [width, height], `${what}: the picture's size`);
  assert.ok(Math.abs(shown.place[0] - left) <= 1 && Math.abs(shown.place[1] - top) <= 1,
            `${what}: the picture at ${shown.place.slice(0, 2)} in a stage of ${shown.stage}`);
}

async function fullscreenIs(page, id) {
  await page.waitForFunction((want) => (document.fullscreenElement ? document.fullscreenElement.id : null) === want,
                             { timeout: 10000 }, id);
  // The page fits the picture on the fullscreenchange event, and again at
  // every resize that follows it. Without a window manager chromium first
  // grows its window to the screen for a few frames and then goes back to
  // the window's own size; the picture is read once the stage has kept one
  // size for a while, so that the page has seen the last resize too.
  await page.evaluate(() => new Promise((resolve) => {
    const stage = document.getElementById('picture-area');
    let size = null;
    let since = 0;
    let frames = 0;
    const look = (now) => {
      const seen = stage.clientWidth + 'x' + stage.clientHeight;
      if (seen !== size) [size, since, frames] = [seen, now, 0];
      else frames++;
      if (frames >= 10 && now - since >= 300) requestAnimationFrame(() => requestAnimationFrame(resolve));
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }));
}

it('F11 and the Fullscreen button switch the stage and fit the picture each time', async () => {
  const x = await startX('1920x1200');
  const server = await serve(site, 0);
  const origin = 'http://127.0.0.1:' + server.address().port;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-fullscreen-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--password-store=basic',
                `--window-size=${WINDOW.width},${WINDOW.height}`, '--window-position=0,0'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // chromium refuses root otherwise
  const problems = [];
  let browser = null;
  try {
    browser = await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      headless: false,
      defaultViewport: null,
      userDataDir: path.join(scratch, 'profile'),
      env: { PATH: process.env.PATH, HOME: scratch, DISPLAY: x.display },
      args,
    });
    const page = (await browser.pages())[0];
    page.on('pageerror', (error) => problems.push('page error: ' + error.message));
    await page.evaluateOnNewDocument(installCanvasSum);
    await page.goto(origin + '/?run=isoview');
    await waitState(page, (s) => s.framesShown > 3);

    const windowed = await picture(page);
    assert.strictEqual(windowed.fullscreen, null, 'fullscreen at the start');
    fitted(windowed, 1, 'in the window');

    await page.keyboard.press('F11');
    await fullscreenIs(page, 'stage');
    const full = await picture(page);
    fitted(full, 2, 'fullscreen by F11');
    assert.strictEqual(full.sum, windowed.sum, 'F11 reached the program (the picture changed)');

    await page.keyboard.press('ArrowRight');
    await page.waitForFunction(async (before) => (await window.canvasSum()) !== before, { timeout: 10000, polling: 50 },
                               full.sum);

    await page.keyboard.press('F11');
    await fullscreenIs(page, null);
    fitted(await picture(page), 1, 'back in the window by F11');

    await page.click('#fullscreen');
    await fullscreenIs(page, 'stage');
    fitted(await picture(page), 2, 'fullscreen by the button');
    await page.keyboard.press('F11');
    await fullscreenIs(page, null);

    await page.keyboard.press('Escape');
    await waitState(page, (s) => s.state === 'ended');
    assert.strictEqual(await readState(page, (s) => s.exitStatus), 0, 'exit status');
    assert.deepStrictEqual(problems, [], 'the page raised errors');
  } finally {
    if (browser) await browser.close();
    server.close();
    x.server.kill();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
