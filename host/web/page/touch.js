// Touch controls, on touch screens only: a direction pad for the four
// arrows and, in isoedit, buttons for its keys. A press is the key's press,
// through the same path as the keyboard's (the PC keyboard's table), and a
// held button repeats as a held key does.
const REPEAT_DELAY_MS = 500;
const REPEAT_MS = 1000 / 30;

// [code, key, label, title]
const PAD = [
  ['ArrowUp', 'ArrowUp', '▲', 'up'],
  ['ArrowLeft', 'ArrowLeft', '◀', 'left'],
  ['ArrowRight', 'ArrowRight', '▶', 'right'],
  ['ArrowDown', 'ArrowDown', '▼', 'down'],
];
const EDIT = [
  ['Digit1', '1', '1'], ['Digit2', '2', '2'], ['Digit3', '3', '3'],
  ['Digit4', '4', '4'], ['Digit5', '5', '5'], ['Digit6', '6', '6'],
  ['NumpadAdd', '+', '+', 'raise'], ['NumpadSubtract', '-', '−', 'lower'],
  ['NumpadDivide', '/', '/', 'narrow the view'], ['NumpadMultiply', '*', '*', 'widen the view'],
  ['F2', 'F2', 'F2', 'save'], ['KeyZ', 'z', 'undo', 'undo (Ctrl+Z)', 'ctrl'],
  ['KeyY', 'y', 'redo', 'redo (Ctrl+Y)', 'ctrl'],
];

// A screen that says it is one, or one that was just touched (a laptop's
// touch screen beside its mouse says nothing).
let touched = false;

export function isTouchScreen() {
  return touched || window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
}

// `onFirstTouch` runs when a touch first shows that this is a touch screen.
export function watchForTouch(onFirstTouch) {
  document.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'touch' || isTouchScreen()) return;
    touched = true;
    onFirstTouch();
  }, { capture: true });
}

// `press(code, key, ctrl)` types one key; it is called again while held.
function button(container, [code, key, label, title, ctrl], press) {
  const element = document.createElement('button');
  element.type = 'button';
  element.textContent = label;
  element.dataset.code = code;
  element.setAttribute('aria-label', title || label);
  element.tabIndex = -1; // the keyboard has the keys themselves
  let timer = null;
  const release = () => {
    clearTimeout(timer);
    clearInterval(timer);
    timer = null;
    element.classList.remove('held');
  };
  element.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    release();
    element.setPointerCapture(event.pointerId);
    element.classList.add('held');
    press(code, key, Boolean(ctrl));
    timer = setTimeout(() => { timer = setInterval(() => press(code, key, Boolean(ctrl)), REPEAT_MS); },
                       REPEAT_DELAY_MS);
  });
  for (const end of ['pointerup', 'pointercancel', 'lostpointercapture']) element.addEventListener(end, release);
  element.addEventListener('contextmenu', (event) => event.preventDefault());
  container.appendChild(element);
}

// Fills the pad and the edit buttons once; `program` chooses which show.
export function makeTouchControls(pad, edit, press) {
  for (const entry of PAD) button(pad, entry, press);
  for (const entry of EDIT) button(edit, entry, press);
}
