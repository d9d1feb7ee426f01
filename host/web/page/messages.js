// The page's words to the user: the status line (a live region, so screen
// readers announce what the program says and what the page did), and the
// question before edits would be lost, which holds the key or button that
// asked until it is given again within a few seconds.
const QUESTION_MS = 5000;

const statusLine = document.getElementById('status');
let question = null; // { what, until }

export function say(text) {
  statusLine.textContent = text;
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
  say(`Unsaved changes to ${name} — F2 saves · ${again}`);
  return false;
}

// Anything else the user does takes the question back.
export function dropQuestion() {
  if (!question) return;
  question = null;
  say('');
}
