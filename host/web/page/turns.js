// When a run's engine gets the thread back after handing it to the page at
// a keystroke check (host/web/web_host.cpp):
//   - at once, through a message on a channel of the run's own, which the
//     browser does not hold back as it holds timers;
//   - after the next animation frame, when that frame is overdue: Firefox
//     lets a chain of channel messages starve its display frames (13 a
//     second instead of 60), while chromium draws them on time, so there
//     this never waits;
//   - while the page is hidden, only when it is shown again, so that a
//     hidden page costs nothing; the engine learns how long it was held and
//     stops its clock for that time. The page looks again every second
//     besides, as a browser need not say when a tab is shown or hidden
//     (headless chromium does not).
import { pageState } from './state.js';

const hidden = new Set(); // the turns of runs held while the page is hidden
const waitingForFrame = new Set(); // the turns of runs that wait for an animation frame
let live = 0; // runs whose turns come

// The display's frame interval: the shortest of the recent ones, since a
// starved frame only comes later. A frame is overdue a little after that.
const RECENT_FRAMES = 32;
const LOOK_AGAIN_MS = 1000;
let intervals = [];
let lastFrame = null;
let watching = false;

function watchFrames(time) {
  if (lastFrame !== null) {
    intervals.push(time - lastFrame);
    if (intervals.length > RECENT_FRAMES) intervals.shift();
  }
  lastFrame = time;
  for (const turns of [...waitingForFrame]) turns.go();
  if (live > 0) requestAnimationFrame(watchFrames);
  else watching = false;
}

function startWatching() {
  if (watching) return;
  watching = true;
  lastFrame = null;
  intervals = [];
  requestAnimationFrame(watchFrames);
}

function frameOverdue() {
  if (lastFrame === null || intervals.length < 4) return false;
  return performance.now() - lastFrame > Math.min(...intervals) * 1.1 + 1;
}

document.addEventListener('visibilitychange', () => {
  if (document.hidden) {
    for (const turns of [...waitingForFrame]) turns.hide(); // no frame comes while hidden
    return;
  }
  lastFrame = null; // the frames start again
  for (const turns of [...hidden]) turns.resume();
});

// `onTurnEnd` runs each time the engine hands over the thread.
export function makeTurns(onTurnEnd) {
  const channel = new MessageChannel();
  let wake = null;
  let heldSince = null;
  let heldMs = 0;
  let lookAgain = null; // the timer that looks whether the page is still hidden
  let stopped = false;
  live++;
  startWatching();
  const turns = {
    // The engine's import: `wakeUp(ms held)` gives it the thread back.
    onYield(wakeUp) {
      if (stopped) return;
      onTurnEnd();
      wake = wakeUp;
      if (document.hidden) {
        turns.hide();
      } else if (frameOverdue()) {
        waitingForFrame.add(turns);
        lookAgain = setTimeout(() => (document.hidden ? turns.hide() : turns.go()), LOOK_AGAIN_MS);
      } else {
        channel.port2.postMessage(0);
      }
    },
    hide() {
      if (!waitingForFrame.delete(turns) && heldSince !== null) return;
      clearTimeout(lookAgain);
      heldSince = performance.now();
      pageState.held = true;
      hidden.add(turns);
      lookAgain = setInterval(() => { if (!document.hidden) turns.resume(); }, LOOK_AGAIN_MS);
    },
    go() {
      if (!waitingForFrame.delete(turns)) return;
      clearTimeout(lookAgain);
      if (!stopped) channel.port2.postMessage(0);
    },
    resume() {
      hidden.delete(turns);
      clearInterval(lookAgain);
      if (heldSince === null || stopped) return;
      heldMs = Math.round(performance.now() - heldSince);
      heldSince = null;
      pageState.held = false;
      channel.port2.postMessage(0);
    },
    // The run's turn never comes again; nothing of it stays reachable from here.
    stop() {
      if (stopped) return;
      stopped = true;
      live--;
      wake = null;
      hidden.delete(turns);
      waitingForFrame.delete(turns);
      clearTimeout(lookAgain);
      clearInterval(lookAgain);
      channel.port1.onmessage = null;
      channel.port1.close();
      channel.port2.close();
    },
  };
  channel.port1.onmessage = () => {
    const wakeUp = wake;
    wake = null;
    if (stopped || !wakeUp) return;
    const held = heldMs;
    heldMs = 0;
    wakeUp(held);
  };
  return turns;
}
