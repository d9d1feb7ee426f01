// The page over time, in chromium and firefox-esr: a hidden tab costs
// nothing and holds the engine and its clock; a finished run leaves nothing
// behind (40 runs in a row, chromium, where the test can force a garbage
// collection); after one visit the page runs with its server gone, and an
// updated site replaces the one its service worker keeps.
//
//   node lifecycle_test.js SITE_FOLDER REFERENCE_FRAME SHIPPED_DATA_FOLDER
'use strict';

const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const { serve } = require('../../host/web/serve.js');
const { BROWSERS, launch } = require('./browsers.js');
const lib = require('./page_lib.js');

const [site] = process.argv.slice(2).map((arg) => path.resolve(arg));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-lifecycle-'));
const TICKS_PER_SECOND = 100; // the kernel's USER_HZ for /proc's times
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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

// The browser's processes: its own and all that descend from it.
function processTree(root) {
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch {
      // gone meanwhile
    }
  }
  const tree = [];
  const walk = (pid) => {
    tree.push(pid);
    for (const child of children.get(pid) || []) walk(child);
  };
  walk(root);
  return tree;
}

// The processes that run pages: chromium's renderers, Firefox's content
// processes (not the browser's own, its GPU or network processes, whose
// own housekeeping costs a few per cent of a core with no page at all).
function runsPages(pid) {
  const line = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
  return line.includes('--type=renderer') || line.includes('-contentproc') && line.includes('tab');
}

// CPU time (user and system, in ticks) and resident memory (bytes) of those
// processes, or of the pages' processes only.
function usage(root, pagesOnly) {
  let ticks = 0;
  let resident = 0;
  for (const pid of processTree(root)) {
    try {
      if (pagesOnly && !runsPages(pid)) continue;
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
      resident += Number(fields[21]) * 4096;
    } catch {
      // gone meanwhile
    }
  }
  return { ticks, resident };
}

for (const name of BROWSERS) {
  describe(name, () => {
    let browser;
    before(async () => { browser = await launch(name, scratch); });
    after(async () => {
      if (browser) await browser.close();
      assert.deepStrictEqual(lib.problems.filter((p) => p.startsWith(name)), [], 'the page raised errors');
    });

    // Hidden behind another tab for 10 s: the pages' processes use less
    // than 2% of a core, and the run waits with its clock. The report's
    // rate then counts only the 2.5 s the run was shown: it is about that
    // of a run shown 2.5 s and never hidden (a clock that ran on while
    // hidden would make it five times smaller).
    it('costs nothing while hidden and holds the engine\'s clock', async () => {
      const context = await browser.createBrowserContext();
      const rateOf = (end) => Number(/Average Flipping : +([0-9.]+)/.exec(end.output)[1]);
      try {
        const page = await lib.openPage(context, origin + '/?run=isoview');
        await lib.waitForRun(page, 'isoview');
        await sleep(2500);
        const shownOnly = rateOf(await lib.endWithEscape(page));

        await page.click('#run-isoview');
        await lib.waitState(page, (s) => s.runs === 2 && s.state === 'running' && s.framesShown > 0);
        await sleep(1500);
        const cover = await context.newPage();
        await cover.bringToFront();
        await lib.waitState(page, (s) => s.held);
        await sleep(1000); // the cover page settles
        const start = usage(browser.process().pid, true);
        await sleep(10000);
        const end = usage(browser.process().pid, true);
        const share = (end.ticks - start.ticks) / TICKS_PER_SECOND / 10;
        assert.ok(share < 0.02, `the pages used ${(share * 100).toFixed(1)}% of a core while the page was hidden`);
        await cover.close();
        await page.bringToFront();
        await lib.waitState(page, (s) => !s.held);
        await sleep(1000);
        await page.focus('#screen');
        const held = rateOf(await lib.endWithEscape(page));
        assert.ok(held > shownOnly / 2, `the rate ${held} of the hidden run beside ${shownOnly} of one never hidden`);
      } finally {
        await context.close();
      }
    });

    if (name === 'chromium') {
      // The JS heap and the processes' memory after garbage collection, at
      // the 5th run and the 40th.
      it('keeps nothing of a run after it ends, 40 runs in a row', async () => {
        const context = await browser.createBrowserContext();
        try {
          const page = await lib.openPage(context, origin + '/');
          const session = await page.createCDPSession();
          await session.send('Performance.enable');
          const measure = async () => {
            for (let i = 0; i < 3; i++) await session.send('HeapProfiler.collectGarbage');
            await sleep(300);
            const metrics = (await session.send('Performance.getMetrics')).metrics;
            return { heap: metrics.find((m) => m.name === 'JSHeapUsedSize').value,
                     resident: usage(browser.process().pid).resident };
          };
          let fifth = null;
          for (let run = 1; run <= 40; run++) {
            await page.click('#run-isoview');
            await lib.waitState(page, (s, n) => s.runs === n && s.state === 'running' && s.framesShown > 0, run);
            await page.focus('#screen');
            await lib.endWithEscape(page);
            if (run === 5) fifth = await measure();
          }
          const fortieth = await measure();
          const mb = (bytes) => (bytes / 1048576).toFixed(1) + ' MB';
          assert.ok(fortieth.heap - fifth.heap < 4 * 1048576,
                    `the JS heap grew from ${mb(fifth.heap)} to ${mb(fortieth.heap)} in 35 runs`);
          assert.ok(fortieth.resident - fifth.resident < 40 * 1048576,
                    `the processes grew from ${mb(fifth.resident)} to ${mb(fortieth.resident)} in 35 runs`);
        } finally {
          await context.close();
        }
      });
    }

    // The first visit installs the service worker, which keeps the site;
    // with the server gone the page still loads and plays. A changed site
    // served again replaces the kept one: the new version's cache alone
    // remains, and the page is the new one.
    it('runs offline after one visit, and takes an updated site', async () => {
      const copy = fs.mkdtempSync(path.join(scratch, 'site-'));
      fs.cpSync(site, copy, { recursive: true });
      let own = await serve(copy, 0);
      const port = own.address().port;
      const at = 'http://127.0.0.1:' + port + '/';
      const context = await browser.createBrowserContext();
      try {
        const page = await lib.openPage(context, at);
        await page.waitForFunction(async () => {
          const registration = await navigator.serviceWorker.getRegistration();
          return Boolean(registration && registration.active && registration.active.state === 'activated');
        }, { polling: 100, timeout: 20000 });
        own.closeAllConnections();
        await new Promise((resolve) => own.close(resolve));
        await page.goto(at + '?run=isoview');
        await lib.waitForRun(page, 'isoview');
        await lib.endWithEscape(page);

        const html = fs.readFileSync(path.join(copy, 'index.html'), 'utf8');
        fs.writeFileSync(path.join(copy, 'index.html'), html.replace('<title>isoworld</title>',
                                                                     '<title>isoworld</title><!-- updated -->'));
        execFileSync(process.execPath, [path.join(__dirname, '../../host/web/site_files.js'),
                                        path.join(__dirname, '../../host/web/page/sw.js'), copy]);
        own = await serve(copy, port);
        await page.goto(at);
        await page.waitForFunction(async () => (await caches.keys()).length === 1 &&
                                               (await navigator.serviceWorker.getRegistration()).active &&
                                               !(await navigator.serviceWorker.getRegistration()).installing &&
                                               !(await navigator.serviceWorker.getRegistration()).waiting,
                                   { polling: 100, timeout: 20000 });
        const version = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').match(/const VERSION = "([0-9a-f]+)"/)[1];
        await page.waitForFunction(async (v) => (await caches.keys()).join() === 'isoworld-' + v,
                                   { polling: 100, timeout: 20000 }, version);
        await page.goto(at);
        assert.match(await page.content(), /<!-- updated -->/, 'the page after the update');
      } finally {
        await context.close();
        own.close();
      }
    });
  });
}
