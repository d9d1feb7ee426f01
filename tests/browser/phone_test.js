// The page on a phone and at the desktop sizes visitors have, in chromium
// and firefox-esr: the picture takes the largest size that fits, in whole
// device pixels, and keeps every column at each device pixel ratio (each
// line on the screen is the engine's line, colour run for colour run); a maximised
// window on a 1080p screen shows it at twice its size; on a touch screen
// held upright, taps on the touch controls change the picture exactly as
// the keys do, a held button repeats, and the controls cover no picture.
//
//   node phone_test.js SITE_FOLDER REFERENCE_FRAME SHIPPED_DATA_FOLDER
'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, describe, it } = require('node:test');
const { serve } = require('../../host/web/serve.js');
const { BROWSERS, launch } = require('./browsers.js');
const lib = require('./page_lib.js');

const [site, referenceFrame, shippedData] = process.argv.slice(2).map((arg) => path.resolve(arg));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'iso-phone-'));
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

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

// The picture on the screen's canvas, held against the engine's: the
// canvas has a pixel for each device pixel it covers, at whole device
// pixels (so the browser shows it as it is), and each of its lines through
// the picture's lines, read as runs of one colour, is the engine's line, so
// that no column is dropped or doubled into its neighbour's colour.
// Returns what is wrong.
function screenProblems(page) {
  return page.evaluate(async () => {
    const { pageState } = await import('./state.js');
    const screen = document.getElementById('screen');
    const ratio = window.devicePixelRatio;
    const box = screen.getBoundingClientRect();
    const problems = [];
    // Layout keeps places in 64ths of a CSS pixel.
    const whole = (css, what) => {
      if (Math.abs(css * ratio - Math.round(css * ratio)) > ratio / 64) problems.push(`${what} at ${css * ratio}`);
    };
    whole(box.left, 'left');
    whole(box.top, 'top');
    if (Math.round(box.width * ratio) !== screen.width || Math.round(box.height * ratio) !== screen.height) {
      problems.push(`a ${screen.width} x ${screen.height} canvas shown on ${box.width * ratio} x ${box.height * ratio}`);
    }
    const shown = new Uint32Array(screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data.buffer);
    const drawn = new Uint32Array(pageState.picture.getContext('2d').getImageData(0, 0, 640, 480).data.buffer);
    const runs = (pixels, from, to) => {
      const colours = [];
      for (let i = from; i < to; i++) if (colours[colours.length - 1] !== pixels[i]) colours.push(pixels[i]);
      return colours.join(',');
    };
    let differing = 0;
    for (let y = 32; y < 448; y++) {
      const row = Math.floor(((y + 0.5) * screen.height) / 480);
      if (runs(shown, row * screen.width, (row + 1) * screen.width) !== runs(drawn, y * 640, (y + 1) * 640)) differing++;
    }
    if (differing) problems.push(`${differing} of the picture's 416 lines differ`);
    return problems;
  });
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
    const fresh = async (viewport) => {
      if (context) await context.close();
      context = await browser.createBrowserContext();
      return lib.openPage(context, null, viewport);
    };

    // [device pixel ratio, viewport width, height, device pixels per pixel]
    const SIZES = [
      [1, 1400, 1050, 2], [1.25, 1280, 800, 1.25], [1.5, 1280, 720, 1.5], [2, 390, 844, 780 / 640],
      [2.625, 412, 915, 1081 / 640], [3, 390, 844, 1170 / 640],
    ];
    it('shows every column of the picture at each device pixel ratio', async () => {
      const page = await fresh();
      await page.goto(origin + '/?run=isoview');
      await lib.waitForRun(page, 'isoview');
      const wrong = [];
      for (const [ratio, width, height, scale] of SIZES) {
        await page.setViewport({ width, height, deviceScaleFactor: ratio });
        await page.waitForFunction((r) => window.devicePixelRatio === r, {}, ratio);
        await lib.settle(page);
        const place = await lib.readState(page, (s) => s.place);
        if (Math.abs(place.deviceScale - scale) > 1e-9) wrong.push(`ratio ${ratio}: scale ${place.deviceScale}`);
        for (const problem of await screenProblems(page)) wrong.push(`ratio ${ratio} (${width}x${height}): ${problem}`);
      }
      assert.deepStrictEqual(wrong, []);
    });

    it('shows the picture at twice its size in a maximised window on a 1080p screen', async () => {
      const page = await fresh({ width: 1920, height: 947 });
      await page.goto(origin + '/?run=isoview');
      await lib.waitForRun(page, 'isoview');
      await lib.settle(page);
      const place = await lib.readState(page, (s) => s.place);
      assert.strictEqual(place.deviceScale, 2);
      const area = await page.$eval('#picture-area', (e) => e.getBoundingClientRect().toJSON());
      assert.ok(place.deviceTop + 32 * 2 >= area.top && place.deviceTop + 448 * 2 <= area.bottom,
                `the picture's lines in a stage from ${area.top} to ${area.bottom}: ${JSON.stringify(place)}`);
    });

    it('plays isoedit on a phone through the touch controls as through the keys', async () => {
      const expected = lib.nativeFrames(referenceFrame, scratch, 'isoedit', shippedData,
                                        ['@', 'Right', '@', '+', '@', '3', '@', '*', '@']);
      const page = await fresh(PHONE);
      await page.goto(origin + '/?run=isoedit');
      await lib.waitForRun(page, 'isoedit');
      if (await page.$eval('#touch-pad', (e) => e.hidden)) {
        // A browser that does not say it is a touch screen learns it from the first touch.
        await page.touchscreen.tap(195, 700);
        await page.waitForFunction(() => !document.getElementById('touch-pad').hidden);
      }
      await lib.settle(page);
      lib.sameFrame(await lib.canvasRgb(page), expected[0], 'the first frame');
      const place = await lib.readState(page, (s) => s.place);
      const pictureBottom = (place.deviceTop + 448 * place.deviceScale) / PHONE.deviceScaleFactor;
      for (const id of ['#touch-pad', '#touch-edit']) {
        const box = await page.$eval(id, (e) => e.getBoundingClientRect().toJSON());
        assert.ok(box.top >= pictureBottom - 0.5, `${id} at ${box.top} covers the picture (down to ${pictureBottom})`);
        assert.ok(box.bottom <= PHONE.height + 0.5, `${id} below the screen: ${box.bottom}`);
      }
      const taps = [['ArrowRight', 'right'], ['NumpadAdd', '+'], ['Digit3', '3'], ['NumpadMultiply', '*']];
      for (let k = 0; k < taps.length; k++) {
        const button = await page.$(`.touch [data-code="${taps[k][0]}"]`);
        const box = await button.boundingBox();
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await lib.settle(page);
        lib.sameFrame(await lib.canvasRgb(page), expected[k + 1], `after the ${taps[k][1]} button`);
      }
      assert.strictEqual(await lib.readState(page, (s) => s.keys), taps.length, 'one key a tap');
      // Undo and redo have buttons of their own, as Ctrl+Z and Ctrl+Y.
      for (const [code, said] of [['KeyZ', /^Undo: /], ['KeyY', /^Redo: /]]) {
        const box = await (await page.$(`.touch [data-code="${code}"]`)).boundingBox();
        assert.ok(box.y + box.height <= PHONE.height + 0.5, `the ${code} button below the screen`);
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        await lib.settle(page);
        const messages = await lib.readState(page, (s) => s.messages);
        assert.match(messages[messages.length - 1] || '', said, `after the ${code} button`);
      }
      const tapped = taps.length + 2;

      // Held, a button repeats as a held key does (after half a second, 30 a second).
      const left = await (await page.$('.touch [data-code="ArrowLeft"]')).boundingBox();
      await page.touchscreen.touchStart(left.x + left.width / 2, left.y + left.height / 2);
      await new Promise((resolve) => setTimeout(resolve, 1200));
      await page.touchscreen.touchEnd();
      const keys = await lib.readState(page, (s) => s.keys);
      assert.ok(keys - tapped >= 6, `${keys - tapped} keys from a button held 1.2 s`);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.strictEqual(await lib.readState(page, (s) => s.keys), keys, 'the button repeats after its release');
    });
  });
}
