// The page's frame rate beside the native program's, measured in one run:
// isoview in a real window (under a private Xvfb) and on the page in
// headless chromium and firefox-esr, each left to draw for SECONDS and then
// ended, taking the "Average Flipping" each reports; in turns, ROUNDS
// times. Then, in each browser, the page's key-to-picture time: from a key
// press to the first frame on the canvas that shows it, in display frames
// of 1/60 s.
//
//   node bench/web_flipping.js SITE_FOLDER NATIVE_BUILD [SECONDS] [ROUNDS]
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('../host/web/serve.js');
const { BROWSERS, launch } = require('../tests/browser/browsers.js');
const { readState, waitState } = require('../tests/browser/page_lib.js');
const { startX } = require('../tests/browser/private_x.js');

const [site, nativeBuild, secondsArg, roundsArg] = process.argv.slice(2);
const SECONDS = Number(secondsArg || 5);
const ROUNDS = Number(roundsArg || 3);
const DISPLAY_FRAME_MS = 1000 / 60;
const KEYS = 20;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rateOf = (report) => Number((/o Average Flipping : +([0-9.]+)/.exec(report) || [])[1]);

// isoview in its window for SECONDS; Ctrl+C ends it as Escape does, with the report.
function nativeRun(display) {
  return new Promise((resolve, reject) => {
    const home = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-bench-home-'));
    const program = spawn(path.join(nativeBuild, 'isoview/isoview'), [], {
      cwd: path.join(nativeBuild, 'data'),
      env: { PATH: process.env.PATH, HOME: home, DISPLAY: display },
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let report = '';
    program.stdout.on('data', (chunk) => { report += chunk; });
    program.on('error', reject);
    program.on('exit', () => {
      fs.rmSync(home, { recursive: true, force: true });
      resolve(rateOf(report));
    });
    setTimeout(() => program.kill('SIGINT'), SECONDS * 1000 + 500);
  });
}

async function pageRun(browser, origin) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1050 });
  await page.goto(origin + '/?run=isoview');
  await waitState(page, (s) => s.framesShown > 0);
  await sleep(SECONDS * 1000);
  await page.keyboard.press('Escape');
  await waitState(page, (s) => s.state === 'ended');
  const rate = rateOf(await readState(page, (s) => s.output));
  await page.close();
  return rate;
}

// Every canvas frame that differs from the one before is stamped; a key's
// time is that of its keydown event.
function watchFrames() {
  window.isoBench = { changes: [], keys: [] };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  let previous = null;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const now = performance.now();
    const data = new Uint32Array(image.data.buffer);
    let changed = previous === null || previous.length !== data.length;
    for (let i = 0; !changed && i < data.length; i++) changed = data[i] !== previous[i];
    if (changed) {
      window.isoBench.changes.push(now);
      previous = data.slice();
    }
    return put.call(this, image, ...rest);
  };
  document.addEventListener('keydown', () => window.isoBench.keys.push(performance.now()), true);
}

async function keyToPicture(browser, origin) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchFrames);
  await page.goto(origin + '/?run=isoview');
  await waitState(page, (s) => s.framesShown > 10);
  // Left and right in turn: every key moves the person, so every key changes the picture.
  for (let k = 0; k < KEYS; k++) {
    await page.keyboard.press(k % 2 ? 'ArrowLeft' : 'ArrowRight');
    await sleep(150);
  }
  const { changes, keys } = await page.evaluate(() => window.isoBench);
  await page.close();
  return keys.map((at) => (changes.find((c) => c >= at) - at) / DISPLAY_FRAME_MS);
}

async function main() {
  const x = await startX();
  const server = await serve(site, 0);
  const origin = 'http://127.0.0.1:' + server.address().port;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-bench-browsers-'));
  const browsers = [];
  try {
    for (const name of BROWSERS) browsers.push(await launch(name, scratch));
    const native = [];
    const web = Object.fromEntries(BROWSERS.map((name) => [name, []]));
    for (let round = 0; round < ROUNDS; round++) {
      native.push(await nativeRun(x.display));
      let line = `round ${round + 1}: window ${native[round].toFixed(1)}`;
      for (const browser of browsers) {
        web[browser.isoName].push(await pageRun(browser, origin));
        line += `, ${browser.isoName} ${web[browser.isoName][round].toFixed(1)}`;
      }
      console.log(line + ' frames/s');
    }
    const n = median(native);
    console.log(`Average Flipping, median of ${ROUNDS} runs of ${SECONDS} s:`);
    console.log(`  isoview in the window         ${n.toFixed(1)}`);
    for (const name of BROWSERS) {
      const w = median(web[name]);
      console.log(`  isoview on the page, ${name.padEnd(8)} ${w.toFixed(1)}  (${((100 * w) / n).toFixed(0)}% of the window)`);
    }
    for (const browser of browsers) {
      const latency = await keyToPicture(browser, origin);
      console.log(`key to picture on the page in ${browser.isoName}, ${latency.length} keys: ` +
                  `median ${median(latency).toFixed(2)}, worst ${Math.max(...latency).toFixed(2)} display frames`);
    }
  } finally {
    for (const browser of browsers) await browser.close();
    server.close();
    x.server.kill();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
