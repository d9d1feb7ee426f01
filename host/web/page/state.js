// What the page shows, one object for the page's modules and for the
// browser tests, which read it by importing this module.
export const pageState = {
  program: null,
  state: 'idle', // 'loading', 'running', 'ended', 'failed'
  failure: null, // what went wrong, as the page says it
  framesShown: 0, // pictures put on the canvas
  exitStatus: null,
  output: '', // standard output
  errorOutput: '', // standard error
  saves: [], // files the program saved and the page offered: { name, bytes }
  recordings: [], // recordings of runs the page offered: { name, bytes }
  replaying: null, // the name of the recording the run plays
  ownFiles: {}, // name -> Uint8Array: the user's world, opened or kept
  world: 'shipped', // 'opened', 'kept'
  unsaved: false, // the program's title carries the unsaved mark
  status: '', // where the program's work stands (isoedit: cell, ground, height, view inset)
  messages: [], // what the program told the user (a save, an undo), in order
  held: false, // the run waits until the page is shown again
  keys: 0, // key presses that reached a program, from the keyboard or the touch controls
  place: null, // where the picture is on the screen (fit.js)
  picture: null, // the canvas that holds the engine's picture, 640 x 480
  runs: 0, // runs started since the page loaded
};
