// The page's words to the user: the status line (a live region, so screen
// readers announce what the program says and what the page did), and the
// question before edits would be lost, which holds the key or button that
// asked until it is given again within a few seconds. What a key did (a
// save, an undo) and the question go away after a few seconds, as the
// window's messages do; what the page did stays until something else is said.
const QUESTION_MS = 5000;
const MESSAGE_MS = 4000;

const statusLine = document.getElementById('status');
let question = null; // { what, until }
let fading = null; // the timer that takes a passing message away

export function say(text) {
  clearTimeout(fading);
  fading = null;
  statusLine.textContent = text;
}

// `text` for `ms`, then the line is empty again (unless something else was
// said meanwhile).
export function sayForAWhile(text, ms = MESSAGE_MS) {
  say(text);
  fading = setTimeout(() => {
    fading = null;
    statusLine.textContent = '';
  }, ms);
}

// The unsaved-changes question for the map `name`, before `what` (a key's
// code, or a button's id) ends the run: true when `what` may go on now,
// because it asked already within the last few seconds; else the question
// is shown with `again` (what giving it again does) and false returned.
export function confirmLoss(what, name, again) {
  const now = performance.now();
  if (question && question.what === what && now < question.until) {
    question = null;
    return true;
  }
  question = { what, until: now + QUESTION_MS };
  sayForAWhile(`Unsaved changes to ${name} — F2 saves · ${again}`, QUESTION_MS);
  return false;
}

// Anything else the user does takes the question back.
export function dropQuestion() {
  if (!question) return;
  question = null;
  say('');
}
