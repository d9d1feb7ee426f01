// The page's modules that need no browser, under node: where the picture
// goes (fit.js), which keys the page hands the program (keys.js), which
// data file a file is (world_files.js) and the key list's rows (help.js).
import assert from 'node:assert';
import { describe, it } from 'node:test';
import { PICTURE_LINES, PICTURE_TOP, fitPicture } from '../../host/web/page/fit.js';
import { keyRows } from '../../host/web/page/help.js';
import { CTRL, SHIFT, modifiers, takes } from '../../host/web/page/keys.js';
import { roleByContents, takeDataFiles } from '../../host/web/page/world_files.js';

describe('fitPicture', () => {
  // [stage, ratio, device pixels per pixel]
  const CASES = [
    [{ x: 0, y: 40, width: 1920, height: 907 }, 1, 2], // a maximised 1080p window under the bar
    [{ x: 0, y: 33, width: 1400, height: 1017 }, 1, 2],
    [{ x: 0, y: 0, width: 1279, height: 1000 }, 1, 1],
    [{ x: 0, y: 28.8, width: 1280, height: 771.2 }, 1.25, 1.25],
    [{ x: 0, y: 0, width: 390, height: 253.5 }, 3, 1170 / 640], // a phone held upright
    [{ x: 0, y: 0, width: 412, height: 600 }, 2.625, 1081 / 640],
    [{ x: 0, y: 0, width: 320, height: 300 }, 1, 0.5], // smaller than the picture
  ];
  for (const [stage, ratio, scale] of CASES) {
    it(`fits ${stage.width} x ${stage.height} at ratio ${ratio}`, () => {
      const place = fitPicture(stage, ratio);
      assert.strictEqual(place.deviceScale, scale);
      assert.strictEqual(place.smooth, scale < 1);
      for (const device of [place.deviceLeft, place.deviceTop, place.width * ratio, place.height * ratio]) {
        assert.ok(Math.abs(device - Math.round(device)) < 1e-9, `${device} is no whole device pixel`);
      }
      assert.ok(Math.abs(place.deviceLeft - (stage.x + place.left) * ratio) < 1e-9, 'left');
      // The picture's lines lie in the stage (to the half device pixel that
      // rounding may take), centred to a device pixel.
      const top = place.deviceTop + PICTURE_TOP * scale;
      const bottom = top + PICTURE_LINES * scale;
      assert.ok(top >= stage.y * ratio - 0.5 && bottom <= (stage.y + stage.height) * ratio + 0.5, 'inside');
      assert.ok(Math.abs(top - stage.y * ratio - ((stage.y + stage.height) * ratio - bottom)) <= 1, 'centred');
    });
  }
});

describe('takes', () => {
  const key = (code, held = {}) => ({ code, key: code, getModifierState: (name) => Boolean(held[name]), ...held });
  // [event, taken, modifier bits]
  const CASES = [
    [key('ArrowUp'), true, 0], [key('F2'), true, 0], [key('Escape'), true, 0],
    [key('KeyA', { shiftKey: true }), true, SHIFT],
    [key('F5'), false], [key('F11'), false], [key('Tab'), false], [key('KeyR', { ctrlKey: true }), false],
    [key('ArrowLeft', { altKey: true }), false], [key('KeyZ', { metaKey: true }), false],
    [key('KeyZ', { ctrlKey: true }), true, CTRL], [key('KeyY', { ctrlKey: true }), true, CTRL],
    [key('KeyZ', { ctrlKey: true, shiftKey: true }), true, CTRL | SHIFT],
    [key('KeyZ', { ctrlKey: true, altKey: true }), false],
    [key('KeyQ', { ctrlKey: true, altKey: true, AltGraph: true }), true, 0], // AltGr types a character
  ];
  for (const [event, taken, bits] of CASES) {
    const held = ['ctrlKey', 'altKey', 'shiftKey', 'metaKey', 'AltGraph'].filter((name) => event[name]);
    it(`${taken ? 'takes' : 'leaves'} ${[...held, event.code].join('+')}`, () => {
      assert.strictEqual(takes(event), taken);
      if (taken) assert.strictEqual(modifiers(event), bits);
    });
  }
});

describe('data files', () => {
  const palette = new Uint8Array(1000).fill(63);
  const file = (name, bytes) => ({ name, arrayBuffer: async () => bytes.buffer });
  it('tells a map from a graphic data file by its contents', () => {
    assert.strictEqual(roleByContents(new Uint8Array(30000)), 'MAP.DAT');
    assert.strictEqual(roleByContents(palette), '_TAMO.DAT');
    assert.strictEqual(roleByContents(new Uint8Array(1000).fill(64)), null);
    assert.strictEqual(roleByContents(new Uint8Array(768)), null);
  });
  it('takes the names browsers give second downloads, by their contents', async () => {
    const { taken, refused } = await takeDataFiles([
      file('MAP (1).DAT', new Uint8Array(30000)), file('_tamo(2).dat', palette),
      file('MAP2.DAT', new Uint8Array(30000)), file('MAP (x).DAT', new Uint8Array(30000)),
      file('notes.txt', new Uint8Array(3)), file('MAP.DAT', new Uint8Array(5)),
      { name: 'MAP.DAT', arrayBuffer: async () => { throw new Error('a folder'); } },
      // A huge file is refused by its size, never read.
      { name: '_TAMO.DAT', size: 4e9, arrayBuffer: async () => { throw new Error('read whole'); } },
    ]);
    assert.deepStrictEqual(Object.keys(taken).sort(), ['MAP.DAT', '_TAMO.DAT']);
    assert.deepStrictEqual(refused.map((line) => line.split(':')[0]),
                           ['MAP2.DAT', 'MAP (x).DAT', 'notes.txt', 'MAP.DAT', 'MAP.DAT', '_TAMO.DAT']);
    assert.match(refused[5], /4000000000 bytes, more than a data file of this world can hold \(3146448\)/);
  });
});

it('reads the key list a row a line', () => {
  assert.deepStrictEqual(keyRows('arrow keys\twalk one cell\nF2\tsave the map\t(tab)\n\n'),
                         [['arrow keys', 'walk one cell'], ['F2', 'save the map']]);
});
