// Recordings between the web page and the native engine, in chromium and
// firefox-esr: a recording the native engine made, dropped on the page,
// plays there to its end with every checkpoint held, and a run the page
// recorded on request (walks and edits) plays natively with every
// checkpoint held: the two engines draw the same frames from the same keys.
//
//   node replay_test.js SITE_FOLDER REFERENCE_FRAME SHIPPED_DATA_FOLDER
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

const [site, referenceFrame, shippedData] = process.argv.slice(2).map((arg) => path.resolve(arg));
// The native build's tools, beside reference_frame's folder.
const native = path.resolve(path.dirname(referenceFrame), '../..');
const isotool = path.join(native, 'tools/isotool/isotool');
const scriptedRecording = path.join(native, 'tests/replay/scripted_recording');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-replay-'));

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

// isotool replay-check on the shipped world: its exit status and report.
function replayCheck(file) {
  try {
    return { status: 0, out: execFileSync(isotool, ['replay-check', file, shippedData], { encoding: 'utf8' }) };
  } catch (failure) {
    return { status: failure.status, out: String(failure.stdout) + String(failure.stderr) };
  }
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

    it('plays a recording the native engine made, dropped on the page, with every checkpoint held', async () => {
      const file = path.join(scratch, name + '-native.isorec');
      execFileSync(scriptedRecording, ['isoedit', file, 'ArrowRight', 'NumpadAdd', 'ArrowDown', 'Digit3', 'Slash',
                                       'ArrowLeft', 'Digit6'], { cwd: shippedData, stdio: 'ignore' });
      const page = await fresh();
      await page.goto(origin + '/');
      await page.evaluate((base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const drop = new DragEvent('drop', { dataTransfer: new DataTransfer(), bubbles: true, cancelable: true });
        Object.defineProperty(drop.dataTransfer, 'files', { value: [new File([bytes], 'native.isorec')] });
        document.body.dispatchEvent(drop);
      }, fs.readFileSync(file).toString('base64'));
      await lib.waitState(page, (s) => s.replaying === 'native.isorec' && s.state === 'ended');
      const end = await lib.readState(page, (s) => ({ program: s.program, status: s.exitStatus, errors: s.errorOutput }));
      assert.strictEqual(end.program, 'isoedit');
      assert.strictEqual(end.status, 0, end.errors);
      assert.match(end.errors, /the replay of \/world\/replay\.isorec held to its end \(\d+ checkpoints\)/);
    });

    it('records a run on request, and the native engine plays it with every checkpoint held', async () => {
      const page = await fresh();
      await page.goto(origin + '/');
      await page.click('#record');
      await page.click('#run-isoedit');
      await lib.waitForRun(page, 'isoedit');
      for (const key of ['ArrowRight', 'NumpadAdd', 'ArrowUp', 'Digit2', 'Slash', 'ArrowLeft']) {
        await lib.pressKey(page, key);
        await lib.settle(page);
      }
      // Unsaved edits: the first Escape asks, the second ends the program.
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await lib.waitState(page, (s) => s.state === 'ended' && s.recordings.length === 1);
      const recording = await lib.readState(page, (s) => {
        const bytes = s.recordings[0].bytes;
        let text = '';
        for (const byte of bytes) text += String.fromCharCode(byte);
        return { name: s.recordings[0].name, base64: btoa(text), shown: document.getElementById('status').textContent };
      });
      assert.strictEqual(recording.name, 'isoedit.isorec');
      assert.match(recording.shown, /Its recording is downloaded as isoedit\.isorec\./);
      const file = path.join(scratch, name + '-page.isorec');
      fs.writeFileSync(file, Buffer.from(recording.base64, 'base64'));
      const check = replayCheck(file);
      assert.strictEqual(check.status, 0, check.out);
      assert.match(check.out, /isoedit 1\.\d+\.\d+, 7 keystrokes in \d+ passes/);
      assert.match(check.out, /every checkpoint held \(\d+\), the run ended at pass \d+ with status 0/);
    });
  });
}
