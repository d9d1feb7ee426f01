// Fetching what a run needs, once per page: each program's ES module and
// its WebAssembly (compiled once, instantiated afresh for every run), and
// the shipped world, which both programs share. Loading reports its
// progress; a failure says what went wrong and what to do, never only on
// the console.
const programs = new Map(); // name -> Promise of { create, wasm }
let shippedWorld = null; // Promise of { name: bytes }
let sizes = null; // Promise of the site's file sizes (sizes.json), for progress

export const SERVE_ADVICE = 'Serve the site folder (build-web/site) with make web-serve or any static web server, ' +
                            'and open it through that server\'s http:// address.';
const REBUILD_ADVICE = 'The site folder is incomplete: build it again with make web (or copy the whole folder), ' +
                       'then reload the page.';

export function loadFailure(what, advice) {
  const error = new Error(what);
  error.advice = advice;
  return error;
}

function siteSizes() {
  if (!sizes) {
    sizes = fetch('sizes.json').then((response) => (response.ok ? response.json() : {})).catch(() => ({}));
  }
  return sizes;
}

// A file of the site, read in pieces so that `onProgress(received, total)`
// can follow it (total 0 when nothing says it).
export async function fetchBytes(name, onProgress) {
  let response;
  try {
    response = await fetch(name);
  } catch (error) {
    throw loadFailure(`${name} could not be fetched (${error.message}).`,
                      'Check the network and that the server still runs, then reload the page.');
  }
  if (!response.ok) {
    throw loadFailure(`${name} is missing from the site (the server answered ${response.status}).`, REBUILD_ADVICE);
  }
  const encoded = response.headers.get('Content-Encoding');
  const total = (await siteSizes())[name] || (encoded ? 0 : Number(response.headers.get('Content-Length')) || 0);
  if (!response.body || !onProgress) return new Uint8Array(await response.arrayBuffer());
  const reader = response.body.getReader();
  const pieces = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    pieces.push(value);
    received += value.length;
    onProgress(received, total);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const piece of pieces) {
    bytes.set(piece, at);
    at += piece.length;
  }
  return bytes;
}

async function importFactory(program) {
  try {
    return (await import(`./${program}.js`)).default;
  } catch (error) {
    throw loadFailure(`${program}.js could not be loaded (${error.message}).`, REBUILD_ADVICE);
  }
}

async function compile(program, bytes) {
  try {
    return await WebAssembly.compile(bytes);
  } catch (error) {
    throw loadFailure(`${program}.wasm is no WebAssembly this browser can run (${error.message}).`, REBUILD_ADVICE);
  }
}

// `onProgress(received, total)` follows the WebAssembly's download.
export function loadProgram(program, onProgress) {
  if (!programs.has(program)) {
    const parts = Promise.all([
      importFactory(program),
      fetchBytes(program + '.wasm', onProgress).then((bytes) => compile(program, bytes)),
    ]).then(([create, wasm]) => ({ create, wasm }));
    parts.catch(() => programs.delete(program)); // the next try fetches again
    programs.set(program, parts);
  }
  return programs.get(program);
}

export function loadShippedWorld() {
  if (!shippedWorld) {
    shippedWorld = Promise.all(['_TAMO.DAT', 'MAP.DAT'].map((name) => fetchBytes('world/' + name)))
      .then(([graphics, map]) => ({ '_TAMO.DAT': graphics, 'MAP.DAT': map }));
    shippedWorld.catch(() => { shippedWorld = null; });
  }
  return shippedWorld;
}

// What a visitor's browser lacks, said before anything is fetched; null when nothing.
export function missingFeature() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.compile !== 'function') {
    return loadFailure('This browser runs no WebAssembly, which the programs are made of.',
                       'Open the page in a current Firefox, Chromium or other browser with WebAssembly turned on.');
  }
  return null;
}
