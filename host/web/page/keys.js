// Which key presses of the page go to the program, and the shift state and
// character that go with them (host/web/web_keys.cpp takes them on). The
// page keeps the browser's own keys: every function key but F2 (isoedit's
// save; F11 is the page's fullscreen switch), Tab (it moves between the
// page's controls) and every press with Ctrl, Alt or the system key held,
// so F5 reloads and Ctrl+W closes as ever, but for isoedit's undo and redo
// (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z), which a page has no use for. A layout's
// AltGr is no Alt: it types the layout's character.

// The page's modifier bits, as web_keys.cpp reads them.
export const SHIFT = 1;
export const CTRL = 2;
export const CAPS_LOCK = 8;
export const NUM_LOCK = 16;

function held(event, key) {
  return Boolean(event.getModifierState && event.getModifierState(key));
}

const CTRL_KEYS = ['KeyZ', 'KeyY'];

export function takes(event) {
  if (event.ctrlKey && !event.altKey && !event.metaKey && CTRL_KEYS.includes(event.code)) return true;
  if (event.metaKey || ((event.ctrlKey || event.altKey) && !held(event, 'AltGraph'))) return false;
  if (event.code === 'Tab') return false;
  return !/^F[0-9]+$/.test(event.code) || event.code === 'F2';
}

// The page takes no press with Alt, and with Ctrl only undo and redo.
export function modifiers(event) {
  let bits = 0;
  if (event.shiftKey) bits |= SHIFT;
  if (event.ctrlKey && !held(event, 'AltGraph')) bits |= CTRL;
  if (held(event, 'CapsLock')) bits |= CAPS_LOCK;
  if (held(event, 'NumLock')) bits |= NUM_LOCK;
  return bits;
}

// The character the user's layout typed, when it is printable ASCII.
export function character(key) {
  if (key.length !== 1) return 0;
  const c = key.charCodeAt(0);
  return c >= 0x20 && c < 0x7f ? c : 0;
}
