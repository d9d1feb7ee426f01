// The page: starts a program as a fresh module instance, draws its video
// memory on the canvas at every animation frame, hands it the keys, and
// shows its standard output and exit status when it ends.
'use strict';

const WIDTH = 640;
const HEIGHT = 480;
const MODE_101 = 0x101;
const FACTORIES = { isoview: 'createIsoview', isoedit: 'createIsoedit' };
const DATA_FILES = ['_TAMO.DAT', 'MAP.DAT'];

const stage = document.getElementById('stage');
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
const picture = context.createImageData(WIDTH, HEIGHT);
const output = document.getElementById('output');
const statusLine = document.getElementById('status');
const worldLine = document.getElementById('world');
const noMap = document.getElementById('no-map');

// What the page shows, for people and for the browser test.
const isoPage = {
  program: null,
  state: 'idle', // 'running', 'ended'
  framesShown: 0,
  exitStatus: null,
  output: '', // standard output
  errorOutput: '', // standard error
  saves: [], // files the program saved and the page offered: { name, bytes }
  ownFiles: {}, // name -> Uint8Array
};
window.isoPage = isoPage;

// The current run: its program and, once it has spoken, its module
// instance. A module calls back before its factory's promise resolves (the
// program starts at once), so callbacks carry the instance.
let current = null;
let videoMode = 0;

function runningModule() {
  return current && current.module;
}

// ---- the picture -----------------------------------------------------------

// The largest whole number of device pixels per pixel that fits, centred.
function fitPicture() {
  const ratio = window.devicePixelRatio || 1;
  const scale = Math.max(1, Math.floor(Math.min((stage.clientWidth * ratio) / WIDTH,
                                                (stage.clientHeight * ratio) / HEIGHT)));
  const width = (WIDTH * scale) / ratio;
  const height = (HEIGHT * scale) / ratio;
  canvas.style.width = width + 'px';
  canvas.style.height = height + 'px';
  canvas.style.left = Math.max(0, Math.floor((stage.clientWidth - width) / 2)) + 'px';
  canvas.style.top = Math.max(0, Math.floor((stage.clientHeight - height) / 2)) + 'px';
}
window.addEventListener('resize', fitPicture);
document.addEventListener('fullscreenchange', fitPicture);

function showPicture() {
  const module = runningModule();
  if (module && videoMode === MODE_101) {
    const at = module._webFrame();
    if (at) {
      picture.data.set(module.HEAPU8.subarray(at, at + WIDTH * HEIGHT * 4));
      context.putImageData(picture, 0, 0);
      isoPage.framesShown++;
    }
  }
}

function present() {
  showPicture();
  requestAnimationFrame(present);
}
requestAnimationFrame(present);

// A key reaches the program while it waits for its next turn; by the end of
// that turn its picture is in video memory, and it goes on the canvas then.
// Waiting for the animation frame instead could cost a display frame more,
// when one came between the key and the turn.
let keyTaken = false;

function onTurnEnd(module) {
  if (!keyTaken || module !== runningModule()) return;
  keyTaken = false;
  showPicture();
}

function showMode(mode) {
  videoMode = mode;
  canvas.hidden = mode !== MODE_101;
  document.getElementById('text-screen').hidden = mode === MODE_101;
  if (mode === MODE_101) {
    fitPicture();
    canvas.focus();
  }
}

// ---- a run -------------------------------------------------------------------

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error('cannot load ' + src));
    document.head.appendChild(script);
  });
}

// Both streams go on the text screen in the order they come; while the
// picture is up, what the program says on standard error (isoedit's "saved
// MAP.DAT") shows in the status line.
function printLine(line, stream) {
  isoPage[stream] += line + '\n';
  output.textContent += line + '\n';
  if (stream === 'errorOutput' && videoMode === MODE_101) statusLine.textContent = line;
}

// A file the program saves (isoedit's F2) is offered as a download.
function offerDownload(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function start(program) {
  if (runningModule()) runningModule().isoStopped = true; // its next turn never comes
  const run = { program, module: null };
  current = run;
  showMode(0);
  isoPage.program = program;
  isoPage.state = 'running';
  isoPage.exitStatus = null;
  isoPage.output = '';
  isoPage.errorOutput = '';
  isoPage.saves = [];
  document.title = 'isoworld';
  output.textContent = '';
  statusLine.textContent = program + ' is starting…';
  if (!window[FACTORIES[program]]) await loadScript(program + '.js');
  const files = Object.assign({}, isoPage.ownFiles);
  const withoutMap = noMap.checked;
  const mine = (module) => {
    if (current !== run) return false;
    run.module = module;
    return true;
  };
  await window[FACTORIES[program]]({
    print: (line) => { if (current === run) printLine(line, 'output'); },
    printErr: (line) => { if (current === run) printLine(line, 'errorOutput'); },
    preRun: [(module) => {
      module.FS.mkdirTree('/world/own');
      for (const name of Object.keys(files)) module.FS.writeFile('/world/own/' + name, files[name]);
      if (withoutMap) module.FS.writeFile('/world/own/no-map', '');
    }],
    onTurnEnd,
    onVideoMode: (mode, module) => {
      if (!mine(module)) return;
      statusLine.textContent = '';
      showMode(mode);
    },
    onSaveFile: (name, bytes, module) => {
      if (!mine(module)) return false;
      offerDownload(name, bytes);
      isoPage.saves.push({ name, bytes });
      return true;
    },
    onTitle: (title, module) => {
      if (mine(module)) document.title = title || 'isoworld';
    },
    onProgramExit: (status, module) => {
      if (!mine(module)) return;
      isoPage.state = 'ended';
      isoPage.exitStatus = status;
      showMode(0);
      statusLine.textContent = program + ' ended with exit status ' + status + '.';
    },
  });
}

// ---- keys ----------------------------------------------------------------------

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch(() => {});
}

document.addEventListener('keydown', (event) => {
  if (event.code === 'F11' && !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.preventDefault();
    toggleFullscreen();
    return;
  }
  const module = runningModule();
  if (!module || isoPage.state !== 'running' || !isoKeys.takes(event)) return;
  if (event.target instanceof HTMLInputElement) return;
  const taken = module.ccall('webKeyDown', 'number', ['string', 'number', 'number'],
                              [event.code, isoKeys.character(event), isoKeys.modifiers(event)]);
  if (taken) {
    keyTaken = true;
    event.preventDefault();
  }
});

// ---- the user's own files ------------------------------------------------------

function describeWorld() {
  const parts = DATA_FILES.map((name) => name + (isoPage.ownFiles[name] ? ' (yours)' : ' (shipped)'));
  worldLine.textContent = parts.join(', ');
}

async function takeFiles(fileList) {
  const refused = [];
  for (const file of fileList) {
    const name = DATA_FILES.find((n) => n === file.name.toUpperCase());
    if (!name) {
      refused.push(file.name);
      continue;
    }
    isoPage.ownFiles[name] = new Uint8Array(await file.arrayBuffer());
  }
  describeWorld();
  if (refused.length) {
    statusLine.textContent = 'Not a data file of this world: ' + refused.join(', ') +
                             ' (the names are _TAMO.DAT and MAP.DAT).';
  }
}

const fileInput = document.getElementById('files');
fileInput.addEventListener('change', () => takeFiles(fileInput.files));
document.getElementById('open-files').addEventListener('click', (event) => {
  event.currentTarget.blur();
  fileInput.click();
});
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

// ---- buttons -------------------------------------------------------------------

for (const program of Object.keys(FACTORIES)) {
  document.getElementById('run-' + program).addEventListener('click', (event) => {
    event.currentTarget.blur(); // Space and Enter go to the program, not the button
    start(program);
  });
}
document.getElementById('fullscreen').addEventListener('click', (event) => {
  event.currentTarget.blur();
  toggleFullscreen();
});

describeWorld();
fitPicture();
const asked = new URLSearchParams(location.search).get('run');
if (asked in FACTORIES) start(asked);
