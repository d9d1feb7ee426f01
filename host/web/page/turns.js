// When a run's engine gets the thread back after handing it to the page at
// a keystroke check (host/web/web_host.cpp): at once, through a message on a
// channel of the run's own, which the browser does not hold back as it
// holds timers; or, while the page is hidden, only when it is shown again,
// so that a hidden page costs nothing. The engine learns how long it was
// held and stops its clock for that time.
import { pageState } from './state.js';

const waiting = new Set(); // the turns of runs held while the page is hidden

document.addEventListener('visibilitychange', () => {
  if (document.hidden) return;
  for (const turns of [...waiting]) turns.resume();
});

// `onTurnEnd` runs each time the engine hands over the thread.
export function makeTurns(onTurnEnd) {
  const channel = new MessageChannel();
  let wake = null;
  let heldSince = null;
  let heldMs = 0;
  let stopped = false;
  const turns = {
    // The engine's import: `wakeUp(ms held)` gives it the thread back.
    onYield(wakeUp) {
      if (stopped) return;
      onTurnEnd();
      wake = wakeUp;
      if (document.hidden) {
        heldSince = performance.now();
        pageState.held = true;
        waiting.add(turns);
      } else {
        channel.port2.postMessage(0);
      }
    },
    resume() {
      waiting.delete(turns);
      if (heldSince === null || stopped) return;
      heldMs = Math.round(performance.now() - heldSince);
      heldSince = null;
      pageState.held = false;
      channel.port2.postMessage(0);
    },
    // The run's turn never comes again; nothing of it stays reachable from here.
    stop() {
      stopped = true;
      wake = null;
      waiting.delete(turns);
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
