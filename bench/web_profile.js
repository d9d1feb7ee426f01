// Where the page's thread goes: chromium's sampling profiler over isoview
// standing at the shipped start on the page, then each function's share of
// the samples (its self time), largest first, and the run's "Average
// Flipping". Build the page with function names to see the engine's own:
//
//   cmake --preset web -B build-web-prof -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   cmake --build build-web-prof -j4
//   node bench/web_profile.js build-web-prof/site [SECONDS] [ROWS]
//
// "(program)" is the browser's own work outside JavaScript and
// WebAssembly (the canvas's drawing among it), "(idle)" the time it waited.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('../host/web/serve.js');
const { launch } = require('../tests/browser/browsers.js');
const { readState, waitState } = require('../tests/browser/page_lib.js');

const [site, secondsArg, rowsArg] = process.argv.slice(2);
const SECONDS = Number(secondsArg || 6);
const ROWS = Number(rowsArg || 25);
const SAMPLE_US = 100;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function selfShares(profile) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const samples = new Map();
  for (const id of profile.samples) {
    const frame = nodes.get(id).callFrame;
    const name = frame.functionName || `(${path.basename(frame.url) || 'anonymous'})`;
    samples.set(name, (samples.get(name) || 0) + 1);
  }
  const total = profile.samples.length;
  return [...samples].sort((a, b) => b[1] - a[1]).map(([name, count]) => [name, (100 * count) / total]);
}

async function main() {
  if (!site) throw new Error('usage: node bench/web_profile.js SITE_FOLDER [SECONDS] [ROWS]');
  const server = await serve(site, 0);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-profile-'));
  let browser = null;
  try {
    browser = await launch('chromium', scratch);
    const page = await browser.newPage();
    await page.setViewport({ width: 1400, height: 1050 });
    await page.goto(`http://127.0.0.1:${server.address().port}/?run=isoview`);
    await waitState(page, (s) => s.framesShown > 0);
    await sleep(1000); // past the start and the compilers' first tiers
    const session = await page.target().createCDPSession();
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', { interval: SAMPLE_US });
    await session.send('Profiler.start');
    await sleep(SECONDS * 1000);
    const { profile } = await session.send('Profiler.stop');
    await page.keyboard.press('Escape');
    await waitState(page, (s) => s.state === 'ended');
    const report = await readState(page, (s) => s.output);
    console.log(`${profile.samples.length} samples in ${SECONDS} s, load average ${os.loadavg()[0].toFixed(1)}:`);
    for (const [name, share] of selfShares(profile).slice(0, ROWS)) console.log(`${share.toFixed(1).padStart(6)}%  ${name}`);
    console.log((/o Average Flipping : +[0-9.]+/.exec(report) || ['no report'])[0]);
  } finally {
    if (browser) await browser.close();
    server.close();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
