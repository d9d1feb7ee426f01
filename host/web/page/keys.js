// Which key presses of the page go to the program, and the shift state and
// character that go with them (host/web/web_keys.cpp takes them on). The
// page keeps the browser's own keys: every function key but F2 (isoedit's
// save; F11 is the page's fullscreen switch) and every press with Ctrl, Alt
// or the system key held, so F5 reloads and Ctrl+W closes as ever. A
// layout's AltGr is no Alt: it types the layout's character.
'use strict';

const isoKeys = {
  SHIFT: 1,
  CAPS_LOCK: 8,
  NUM_LOCK: 16,

  takes(event) {
    if (event.metaKey || ((event.ctrlKey || event.altKey) && !isoKeys.held(event, 'AltGraph'))) return false;
    return !/^F[0-9]+$/.test(event.code) || event.code === 'F2';
  },

  held(event, key) {
    return Boolean(event.getModifierState && event.getModifierState(key));
  },

  // The page takes no press with Ctrl or Alt, so only the locks and Shift
  // are left to say.
  modifiers(event) {
    let bits = 0;
    if (event.shiftKey) bits |= isoKeys.SHIFT;
    if (isoKeys.held(event, 'CapsLock')) bits |= isoKeys.CAPS_LOCK;
    if (isoKeys.held(event, 'NumLock')) bits |= isoKeys.NUM_LOCK;
    return bits;
  },

  // The character the user's layout typed, when it is printable ASCII.
  character(event) {
    if (event.key.length !== 1) return 0;
    const c = event.key.charCodeAt(0);
    return c >= 0x20 && c < 0x7f ? c : 0;
  },
};
