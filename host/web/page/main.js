// The page: its buttons and keys, the picture of the running program on the
// canvas, and the user's world. Each run is a fresh module instance
// (run.js) of a program loaded once (loading.js).
import { WIDTH, HEIGHT, fitPicture } from './fit.js';
import { showKeys } from './help.js';
import { CTRL, modifiers, takes } from './keys.js';
import { SERVE_ADVICE, loadFailure, loadProgram, loadShippedWorld, missingFeature } from './loading.js';
import { confirmLoss, dropQuestion, say, sayForAWhile } from './messages.js';
import { startRun } from './run.js';
import { pageState } from './state.js';
import { isTouchScreen, makeTouchControls, watchForTouch } from './touch.js';
import { DATA_FILES, takeDataFiles } from './world_files.js';
import { forgetWorld, keepWorld, keptWorld } from './world_store.js';
import { ownWorldChanged, playedDescription, playedFiles, savedOverPlayed, setUpWorlds,
         takeWorldFromAddress } from './worlds.js';

const MODE_101 = 0x101;
const PROGRAMS = ['isoview', 'isoedit'];

const element = (id) => document.getElementById(id);
const stage = element('stage');
const pictureArea = element('picture-area');
// The engine's picture goes on a canvas of its own size (pageState.picture),
// and from there on the screen's canvas, whose pixels are the device's:
// the page scales it itself, so that no browser's own scaling of a canvas
// drops a column at a fractional pixel ratio (chromium's does).
const canvas = element('screen');
const screenContext = canvas.getContext('2d', { alpha: false });
const pictureCanvas = document.createElement('canvas');
pictureCanvas.width = WIDTH;
pictureCanvas.height = HEIGHT;
const context = pictureCanvas.getContext('2d', { alpha: false });
pageState.picture = pictureCanvas;
const output = element('output');
const noMap = element('no-map');

let current = null; // the live run
let videoMode = 0;
let keyTaken = false; // a key reached the program since its picture was last put
let keptSince = null; // when the kept world was last kept
let mapName = 'MAP.DAT';

// ---- the picture -------------------------------------------------------------

function placePicture() {
  const area = pictureArea.getBoundingClientRect();
  const place = fitPicture({ x: area.left, y: area.top, width: area.width, height: area.height },
                           window.devicePixelRatio || 1);
  canvas.style.left = place.left + 'px';
  canvas.style.top = place.top + 'px';
  canvas.style.width = place.width + 'px';
  canvas.style.height = place.height + 'px';
  const width = Math.round(place.width * (window.devicePixelRatio || 1));
  const height = Math.round(place.height * (window.devicePixelRatio || 1));
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  pageState.place = place;
  drawScreen();
}

// The picture on the screen's canvas: nearest neighbour from one device
// pixel per pixel up; below that (a small phone) smoothed, since nearest
// neighbour would drop columns there.
function drawScreen() {
  screenContext.imageSmoothingEnabled = pageState.place.smooth;
  screenContext.imageSmoothingQuality = 'high';
  screenContext.drawImage(pictureCanvas, 0, 0, canvas.width, canvas.height);
}
window.addEventListener('resize', placePicture);
document.addEventListener('fullscreenchange', placePicture);
new ResizeObserver(placePicture).observe(pictureArea);

// A program that waits for a key draws the same picture again and again:
// the canvas takes it only when it changed (the run numbers its pictures).
let shownNumber = 0; // the number of the current run's picture on the canvas, 0 for none
function showPicture() {
  const frame = current && videoMode === MODE_101 ? current.frame() : null;
  if (!frame) return;
  const number = current.frameNumber();
  if (number !== shownNumber) {
    context.putImageData(frame, 0, 0);
    drawScreen();
    shownNumber = number;
  }
  pageState.framesShown++;
}

// Draws at every display frame while a run shows its picture; a hidden page
// gets no animation frames, and its run waits (turns.js).
let presenting = false;
function present() {
  if (!current || videoMode !== MODE_101) {
    presenting = false;
    return;
  }
  showPicture();
  requestAnimationFrame(present);
}

function showMode(mode) {
  videoMode = mode;
  canvas.hidden = mode !== MODE_101;
  element('text-screen').hidden = mode === MODE_101;
  if (mode !== MODE_101) return;
  placePicture();
  canvas.focus();
  if (!presenting) {
    presenting = true;
    requestAnimationFrame(present);
  }
}

// ---- the world ---------------------------------------------------------------

function describeWorld() {
  const parts = DATA_FILES.filter((name) => !(name === 'MAP.DAT' && noMap.checked))
    .map((name) => name + (pageState.ownFiles[name] ? ' (yours)' : ' (shipped)'));
  if (noMap.checked) parts.push('no MAP.DAT');
  let text = parts.join(', ');
  if (keptSince) text += ', kept in this browser since ' + new Date(keptSince).toLocaleString();
  element('world').textContent = playedDescription() || text;
  const own = Object.keys(pageState.ownFiles).length > 0;
  element('download-world').hidden = !own;
  element('shipped-world').hidden = !own;
}

function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function keep(files) {
  const kept = await keepWorld(files);
  if (kept) {
    keptSince = Date.now();
    pageState.world = 'kept';
  }
  describeWorld();
  return kept;
}

// F2's map went only to the download when the browser keeps no world.
function keptOrSay(kept, name) {
  if (!kept) sayForAWhile(`${name} is downloaded only: this browser keeps no world (a private window, or storage turned off).`);
}

// A recording (.isorec) among `files` plays at once in the program it
// names; the rest are the world's files.
const RECORDING_MAGIC = [0x49, 0x53, 0x4f, 0x52, 0x45, 0x43, 0x1a, 0x0a]; // "ISOREC", 1Ah, 0Ah

function recordedProgram(bytes) {
  if (bytes.length < 12 || !RECORDING_MAGIC.every((value, i) => bytes[i] === value)) return null;
  const name = new TextDecoder().decode(bytes.subarray(11, 11 + bytes[10]));
  return PROGRAMS.includes(name) ? name : null;
}

// A recording is at most this long (hours of keys), as the programs read one.
const LARGEST_RECORDING = 64 * 1024 * 1024;

async function playRecording(file) {
  if (file.size > LARGEST_RECORDING) {
    say(`${file.name}: ${file.size} bytes, more than a recording can be (${LARGEST_RECORDING}).`);
    return;
  }
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch {
    say(`${file.name}: a folder, or a file the browser could not read.`);
    return;
  }
  const program = recordedProgram(bytes);
  if (!program) {
    say(`${file.name}: not a recording of isoview or isoedit.`);
    return;
  }
  if (!mayLose('run-' + program, program + ' again starts it without saving')) return;
  start(program, { name: file.name, bytes });
}

async function takeFiles(files) {
  const recording = [...files].find((file) => /\.isorec$/i.test(file.name));
  if (recording) {
    playRecording(recording);
    return;
  }
  const { taken, refused } = await takeDataFiles(files);
  Object.assign(pageState.ownFiles, taken);
  if (Object.keys(taken).length) {
    pageState.world = 'opened';
    ownWorldChanged();
    await keep(taken);
  }
  describeWorld();
  if (refused.length) say('Not taken: ' + refused.join('; ') + '.');
  else if (Object.keys(taken).length) say('Opened ' + Object.keys(taken).join(' and ') + '; the next run plays it.');
}

// ---- a run -------------------------------------------------------------------

// Both streams go on the text screen in the order they come; while the
// picture is up, what the program says on standard error (isoedit's "saved
// MAP.DAT") goes to the status line for a few seconds, and is announced.
function printLine(line, stream) {
  pageState[stream] += line + '\n';
  output.textContent += line + '\n';
  if (stream === 'errorOutput' && videoMode === MODE_101) sayForAWhile(line);
}

// `unsaved`: the program's title marks work that is in no file yet
// ("isoedit — MAP.DAT *"), as the PC says.
function showTitle(title, unsaved) {
  document.title = title || 'isoworld';
  pageState.unsaved = unsaved;
  if (unsaved) mapName = (/— (.+?)(?: \*)?$/.exec(title) || [null, 'MAP.DAT'])[1];
}

// The program's status (isoedit's cell, ground, height and view inset)
// heads the key list, as in the window's help panel; it follows every key
// and is not announced, which would read it out at every step.
function showStatus(text) {
  pageState.status = text;
  const line = element('program-status');
  line.textContent = text;
  line.hidden = !text;
}

function showFailure(error) {
  pageState.state = 'failed';
  pageState.failure = error.message;
  showMode(0);
  say(error.message + (error.advice ? ' ' + error.advice : ''));
  setRunning(false);
}

function setRunning(running) {
  document.body.classList.toggle('running', running);
  element('stop').hidden = !running;
  const touch = running && isTouchScreen();
  document.body.classList.toggle('touch', touch);
  element('touch-pad').hidden = !touch;
  element('touch-edit').hidden = !touch || pageState.program !== 'isoedit';
  placePicture();
}

function endCurrent() {
  if (current) current.stop();
  current = null;
  pageState.unsaved = false;
}

// `replay`: { name, bytes } of a recording to play instead of the keyboard.
async function start(program, replay = null) {
  endCurrent();
  const runNumber = ++pageState.runs;
  const record = element('record').checked;
  Object.assign(pageState, { program, state: 'loading', failure: null, exitStatus: null, output: '', errorOutput: '',
                             saves: [], messages: [], replaying: replay ? replay.name : null });
  let recorded = '';
  document.title = 'isoworld';
  showStatus('');
  output.textContent = '';
  showMode(0);
  setRunning(true);
  say(program + (replay ? ' is starting to play ' + replay.name : ' is starting') + '…');
  let parts;
  let shipped;
  try {
    [parts, shipped] = await Promise.all([
      loadProgram(program, (received, total) => {
        if (runNumber !== pageState.runs) return;
        const kb = (n) => Math.round(n / 1024) + ' KB';
        say(`Loading ${program}: ${kb(received)}` + (total ? ` of ${kb(total)}` : '') + '…');
      }),
      loadShippedWorld(),
    ]);
  } catch (error) {
    if (runNumber === pageState.runs) showFailure(error);
    return;
  }
  if (runNumber !== pageState.runs) return; // another run was asked for meanwhile
  say(program + ' is starting…');
  const world = { shipped, own: Object.assign({}, playedFiles()), withoutMap: noMap.checked };
  const run = startRun(parts, world, {
    print: printLine,
    turnEnd() {
      if (!keyTaken) return;
      keyTaken = false;
      showPicture();
    },
    videoMode(mode) {
      if (pageState.state === 'loading') {
        pageState.state = 'running';
        say('');
        showKeys(element('keys'), program, run.keyList());
      }
      showMode(mode);
    },
    // Where the map went, which the program's message names ("Saved
    // MAP.DAT in ..."): the download, and the world kept in the browser.
    saveFile(name, bytes) {
      download(name, bytes);
      pageState.saves.push({ name, bytes });
      const where = `this browser, as your world · downloaded as ${name}`;
      const replaced = savedOverPlayed(name, bytes);
      if (replaced) {
        pageState.world = 'saving';
        replaced.then((kept) => {
          keptSince = kept ? Date.now() : null;
          pageState.world = kept ? 'kept' : 'opened';
          describeWorld();
          keptOrSay(kept, name);
        });
        return where;
      }
      const files = { [name]: bytes };
      if (pageState.ownFiles['_TAMO.DAT']) files['_TAMO.DAT'] = pageState.ownFiles['_TAMO.DAT'];
      pageState.ownFiles[name] = bytes;
      ownWorldChanged(); // the World list names it now, as the next run plays it
      keep(files).then((kept) => keptOrSay(kept, name));
      return where;
    },
    title: showTitle,
    recorded(bytes) {
      const name = program + '.isorec';
      download(name, bytes);
      pageState.recordings.push({ name, bytes });
      recorded = ' Its recording is downloaded as ' + name + '.';
    },
    // A save, an undo: in the live status line for a few seconds, announced.
    message(text) {
      pageState.messages.push(text);
      sayForAWhile(text);
    },
    status: showStatus,
    exit(status) {
      current = null;
      Object.assign(pageState, { state: 'ended', exitStatus: status, unsaved: false });
      showStatus('');
      showMode(0);
      setRunning(false);
      say(program + ' ended with exit status ' + status + '.' + recorded);
      element('run-' + program).focus();
    },
    failed(error) {
      current = null;
      showFailure(loadFailure(`${program} could not start (${error.message}).`, 'Reload the page to try again.'));
    },
  }, { replay: replay && replay.bytes, record });
  if (pageState.state === 'loading' || pageState.state === 'running') {
    current = run;
    shownNumber = 0;
  }
}

// Before a run's unsaved edits are lost by `what` (a button's id, a key's code).
function mayLose(what, again) {
  // A replay's edits are the recording's, and it saves nothing.
  if (pageState.replaying && current) return true;
  return !pageState.unsaved || confirmLoss(what, mapName, again);
}

// A key press, from the keyboard or the touch controls, into the program.
function pressKey(code, key, bits) {
  if (!current || !current.keyDown(code, key, bits)) return false;
  keyTaken = true;
  pageState.keys++;
  return true;
}

// ---- keys --------------------------------------------------------------------

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch(() => {});
}

// The program has the keyboard while the picture (or nothing) has the focus;
// on a button or a box the keys are theirs.
function keyboardIsTheProgram(target) {
  return target === canvas || target === document.body || target === stage || target === null;
}

document.addEventListener('keydown', (event) => {
  if (event.code === 'F11' && !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.preventDefault();
    toggleFullscreen();
    return;
  }
  if (!current || !takes(event) || !keyboardIsTheProgram(event.target)) return;
  if (event.code === 'Escape') {
    if (!mayLose('Escape', 'Escape again quits without saving')) {
      event.preventDefault();
      return;
    }
  } else {
    dropQuestion();
  }
  if (pressKey(event.code, event.key, modifiers(event))) event.preventDefault();
});

window.addEventListener('beforeunload', (event) => {
  if (!pageState.unsaved) return;
  event.preventDefault();
  event.returnValue = ''; // older browsers ask only when this is set
});

// ---- buttons -----------------------------------------------------------------

for (const program of PROGRAMS) {
  element('run-' + program).addEventListener('click', () => {
    if (!mayLose('run-' + program, program + ' again starts it without saving')) return;
    start(program);
  });
}
element('stop').addEventListener('click', () => {
  if (!current) return;
  if (!mayLose('stop', 'Stop again quits without saving')) return;
  // As Escape: the program ends with its report.
  pressKey('Escape', 'Escape', 0);
});
element('fullscreen').addEventListener('click', toggleFullscreen);

const fileInput = element('files');
fileInput.addEventListener('change', () => takeFiles(fileInput.files));
element('open-files').addEventListener('click', () => fileInput.click());
noMap.addEventListener('change', describeWorld);
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  takeFiles(event.dataTransfer.files);
});

element('download-world').addEventListener('click', () => {
  for (const [name, bytes] of Object.entries(pageState.ownFiles)) download(name, bytes);
});
let forgetAsked = -Infinity;
element('shipped-world').addEventListener('click', async () => {
  if (performance.now() > forgetAsked + 5000) {
    forgetAsked = performance.now();
    say('Your world will be removed from this browser — Download keeps a copy · Shipped world again removes it.');
    return;
  }
  forgetAsked = -Infinity;
  await forgetWorld();
  pageState.ownFiles = {};
  pageState.world = 'shipped';
  keptSince = null;
  ownWorldChanged();
  describeWorld();
  say('The next run plays the shipped world.');
});

// ---- help and touch ------------------------------------------------------------

element('show-keys').addEventListener('click', () => {
  const help = element('help');
  help.hidden = !help.hidden;
  element('show-keys').setAttribute('aria-expanded', String(!help.hidden));
  placePicture();
});

makeTouchControls(element('touch-pad'), element('touch-edit'), (code, key, ctrl) => {
  dropQuestion();
  pressKey(code, key, ctrl ? CTRL : 0);
});
watchForTouch(() => setRunning(current !== null));

// ---- start -------------------------------------------------------------------

async function openPage() {
  const missing = location.protocol === 'file:'
    ? loadFailure('This page does not work from a file:// address: browsers load no WebAssembly from there.',
                  SERVE_ADVICE)
    : missingFeature();
  if (missing) {
    showFailure(missing);
    for (const program of PROGRAMS) element('run-' + program).disabled = true;
    return;
  }
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  const kept = await keptWorld();
  if (kept) {
    pageState.ownFiles = kept.files;
    pageState.world = 'kept';
    keptSince = kept.savedAt;
  }
  // The gallery's list comes when it comes; nothing waits for it.
  setUpWorlds({ describe: describeWorld, download, liveMap: () => (current ? current.mapFile() : null) });
  describeWorld();
  const asked = new URLSearchParams(location.search).get('run');
  // A world in the address is played at once.
  const fromAddress = await takeWorldFromAddress();
  if (fromAddress === 'opened') {
    start(PROGRAMS.includes(asked) ? asked : 'isoview');
    return;
  }
  if (fromAddress === 'refused') return;
  say(kept ? 'Your world kept in this browser is opened: ' + Object.keys(kept.files).join(' and ') +
             '. Shipped world goes back to the world the page comes with.'
           : 'Choose isoview or isoedit. Arrow keys walk, Escape ends the program.');
  if (PROGRAMS.includes(asked)) start(asked);
}

// A link pasted into the address of the open page: its world is played at
// once when nothing would be lost, else the next run plays it.
window.addEventListener('hashchange', async () => {
  if (await takeWorldFromAddress() !== 'opened') return;
  if (pageState.unsaved) {
    say('The next run plays the world from the link; F2 first saves your edits.');
    return;
  }
  start(pageState.program || 'isoview');
});

describeWorld();
placePicture();
openPage();
