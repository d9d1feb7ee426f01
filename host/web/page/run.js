// One run of a program: a fresh instance of its module, started on the
// world the page gives it. The run speaks to the page only through the
// `on` callbacks, and only until it ends or is stopped; after that nothing
// of the page holds the instance, and nothing of the instance holds the
// page, so a finished run leaves nothing reachable.
import { character } from './keys.js';
import { makeTurns } from './turns.js';

const FRAME_BYTES = 640 * 480 * 4;

// Each data file in the module's folders: the shipped world under
// /world/shipped, the user's files under /world/own (web_world.cpp chooses).
function placeWorld(fs, world) {
  fs.mkdirTree('/world/shipped');
  fs.mkdirTree('/world/own');
  for (const [name, bytes] of Object.entries(world.shipped)) fs.writeFile('/world/shipped/' + name, bytes);
  for (const [name, bytes] of Object.entries(world.own)) fs.writeFile('/world/own/' + name, bytes);
  if (world.withoutMap) fs.writeFile('/world/own/no-map', '');
}

// A run's recordings, in the module's file system; the engine takes them
// as the window takes --replay and --record (web_replay.cpp).
const REPLAY_FILE = '/world/replay.isorec';
const RECORD_FILE = '/world/record.isorec';

// `parts`: the program's factory and compiled WebAssembly (loading.js);
// `world`: { shipped, own, withoutMap }; `on`: print(line, stream),
// videoMode(mode), saveFile(name, bytes) -> where it went (text) or false,
// title(text, unsaved), message(text), status(text), exit(status),
// turnEnd(), failed(error), recorded(bytes); `recordings`: { replay: bytes of a recording to play,
// record: whether to record the run }.
export function startRun(parts, world, on, recordings = {}) {
  let live = true;
  let module = null;
  let picture = null; // frame()'s ImageData
  const turns = makeTurns(() => { if (live) on.turnEnd(); });
  const end = () => {
    live = false;
    picture = null;
    turns.stop();
  };
  const args = [];
  if (recordings.replay) args.push('--replay', REPLAY_FILE);
  if (recordings.record) args.push('--record', RECORD_FILE);
  const settings = {
    arguments: args,
    print: (line) => { if (live) on.print(line, 'output'); },
    printErr: (line) => { if (live) on.print(line, 'errorOutput'); },
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(parts.wasm, imports).then((instance) => receive(instance, parts.wasm), (error) => {
        if (live) on.failed(error);
        end();
      });
      return {};
    },
    preRun: [(instance) => {
      module = instance;
      placeWorld(instance.FS, world);
      if (recordings.replay) instance.FS.writeFile(REPLAY_FILE, recordings.replay);
    }],
    onYield: (wakeUp) => turns.onYield(wakeUp),
    onVideoMode: (mode) => { if (live) on.videoMode(mode); },
    onSaveFile: (name, bytes) => live && on.saveFile(name, bytes),
    onTitle: (title, unsaved) => { if (live) on.title(title, unsaved); },
    onMessage: (text) => { if (live) on.message(text); },
    onStatus: (text) => { if (live) on.status(text); },
    onProgramExit: (status) => {
      if (!live) return;
      // The engine wrote its recording as the program ended.
      if (recordings.record && module && module.FS.analyzePath(RECORD_FILE).exists) {
        on.recorded(module.FS.readFile(RECORD_FILE));
      }
      on.exit(status);
      end();
    },
    onAbort: (what) => {
      if (live) on.failed(new Error(String(what)));
      end();
    },
  };
  parts.create(settings).catch((error) => {
    if (live) on.failed(error);
    end();
  });
  return {
    get live() { return live; },
    // Its next turn never comes.
    stop: end,
    // A key press into the BIOS buffer; true when it is a key of the PC's.
    keyDown(code, key, modifiers) {
      if (!live || !module || code.length >= 32) return false;
      const at = module._webKeyCode();
      for (let i = 0; i < code.length; i++) module.HEAPU8[at + i] = code.charCodeAt(i) & 0x7f;
      module.HEAPU8[at + code.length] = 0;
      return module._webKeyDown(character(key), modifiers) !== 0;
    },
    // The program's keys as its --help lists them.
    keyList() {
      if (!module || !module._webKeyList) return '';
      const at = module._webKeyList();
      let end = at;
      while (module.HEAPU8[end]) end++;
      return new TextDecoder().decode(module.HEAPU8.subarray(at, end));
    },
    // The map as the program holds it now, as F2 would save it (30000
    // bytes, a copy), or null before the program has its map.
    mapFile() {
      if (!live || !module || !module._webMapFile) return null;
      const at = module._webMapFile();
      return at ? module.HEAPU8.slice(at, at + 30000) : null;
    },
    // Video memory as RGBA, or null when the card is not in mode 0x101:
    // an ImageData over the module's own memory, made again only when that
    // memory grows (which replaces its buffer).
    frame() {
      if (!live || !module) return null;
      const at = module._webFrame();
      if (!at) return null;
      const buffer = module.HEAPU8.buffer;
      if (!picture || picture.data.buffer !== buffer || picture.data.byteOffset !== at) {
        picture = new ImageData(new Uint8ClampedArray(buffer, at, FRAME_BYTES), 640, 480);
      }
      return picture;
    },
    // The number of the picture frame() gave last, from 1 up: it changes
    // exactly when the picture does.
    frameNumber() {
      return live && module ? module._webFrameNumber() : 0;
    },
  };
}
