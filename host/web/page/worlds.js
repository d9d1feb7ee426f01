// Which world the next run plays, beside the user's own (main.js): the
// gallery's worlds (gallery/worlds.json, each gallery/NAME/MAP.DAT on the
// shipped pictures), the shipped world, and a world that came in the page's
// address (world_link.js); and the link to the world being played, made on
// request, its length said before it is copied.
//
// pageState.played is null while the user's own world (opened or kept, or
// none: the shipped one) is played, else { name, title, files }: 'shipped',
// a gallery name or 'link', with the files that stand in for the shipped
// ones. pageState.link is the
// last link made: { address, length } or { tooLong }.
import { loadShippedWorld, fetchBytes } from './loading.js';
import { say } from './messages.js';
import { pageState } from './state.js';
import { LinkRefusal, makeWorldLink, readWorldLink } from './world_link.js';
import { forgetWorld, keepWorld } from './world_store.js';

const element = (id) => document.getElementById(id);
const chooser = element('world-choice');
const OWN = 'own';
const LINKED = 'link';
let gallery = []; // [{ name, title }]
let linked = null; // the world from the address, while the page holds it
let page = null; // main.js's own: { describe, download, liveMap }

function sameBytes(a, b) {
  return a.length === b.length && a.every((value, i) => value === b[i]);
}

// The files a run gets over the shipped ones.
export function playedFiles() {
  return pageState.played ? pageState.played.files : pageState.ownFiles;
}

// The world line's words for a world that is not the user's own; null for theirs.
export function playedDescription() {
  const played = pageState.played;
  if (!played) return null;
  if (played.name === 'shipped') return '_TAMO.DAT (shipped), MAP.DAT (shipped)';
  if (played.name !== LINKED) return '_TAMO.DAT (shipped), MAP.DAT (from the gallery)';
  const pictures = played.files['_TAMO.DAT'] ? '_TAMO.DAT and ' : '_TAMO.DAT (shipped), ';
  return `${pictures}MAP.DAT from the link (${played.length} characters)`;
}

function showChoices() {
  const own = Object.keys(pageState.ownFiles).length > 0;
  const options = [['shipped', 'Shipped world'], ...gallery.map((world) => [world.name, world.title])];
  if (own) options.unshift([OWN, 'Your world']);
  if (linked) options.unshift([LINKED, 'World from the link']);
  chooser.replaceChildren(...options.map(([value, text]) => new Option(text, value)));
  chooser.value = pageState.played ? pageState.played.name : own ? OWN : 'shipped';
}

// After the user's own world changed (opened, saved, forgotten): it is what
// the next run plays.
export function ownWorldChanged() {
  pageState.played = null;
  showChoices();
}

async function choose(name) {
  if (name === OWN) {
    pageState.played = null;
  } else if (name === LINKED) {
    pageState.played = linked;
  } else if (name === 'shipped') {
    pageState.played = { name, title: 'Shipped world', files: {} };
  } else {
    const world = gallery.find((entry) => entry.name === name);
    if (!world) return;
    try {
      const map = await fetchBytes(`gallery/${name}/MAP.DAT`);
      pageState.played = { name, title: world.title, files: { 'MAP.DAT': map } };
    } catch (error) {
      say(error.message + ' ' + error.advice);
      showChoices();
      return;
    }
  }
  if (name !== LINKED && location.hash) history.replaceState(null, '', location.pathname + location.search);
  showChoices();
  page.describe();
  const what = pageState.played ? 'the ' + pageState.played.title.toLowerCase() : 'your world';
  say(`The next run plays ${what}: choose isoview or isoedit.`);
}

// F2 while a gallery world or a linked one is played: the saved map and
// that world's pictures become the user's world, kept in place of the one
// kept before (never mixed with its files).
export function savedOverPlayed(name, bytes) {
  if (!pageState.played) return null;
  const files = Object.assign({}, pageState.played.files, { [name]: bytes });
  pageState.ownFiles = files;
  pageState.played = null;
  showChoices();
  return forgetWorld().then(() => keepWorld(files));
}

// ---- the link ----------------------------------------------------------------

// The world to link: the map as the running program holds it, else the
// map the next run reads; its pictures unless they are the shipped ones.
async function worldToLink() {
  const shipped = await loadShippedWorld();
  const files = playedFiles();
  const map = page.liveMap() || (element('no-map').checked ? null : files['MAP.DAT'] || shipped['MAP.DAT']);
  const pictures = files['_TAMO.DAT'] && !sameBytes(files['_TAMO.DAT'], shipped['_TAMO.DAT']) ? files['_TAMO.DAT'] : null;
  return { map, pictures };
}

async function makeLink() {
  element('copy-link').hidden = true;
  element('download-linked').hidden = true;
  const world = await worldToLink();
  if (!world.map) {
    say('There is no map to link yet: isoedit makes one up without MAP.DAT, and Link… while it runs links it.');
    return;
  }
  try {
    const fragment = await makeWorldLink(world.map, world.pictures);
    history.replaceState(null, '', location.pathname + location.search + '#' + fragment);
    pageState.link = { address: location.href, length: location.href.length };
    element('copy-link').hidden = false;
    say(`The link to this world is ${location.href.length} characters long and is in the address bar now; ` +
        'Copy link copies it. Whoever opens it plays this world; nothing is sent to any server.');
  } catch (error) {
    if (!(error instanceof LinkRefusal)) throw error;
    pageState.link = { tooLong: error.length };
    element('download-linked').hidden = false;
    element('download-linked').onclick = () => {
      page.download('MAP.DAT', world.map);
      if (world.pictures) page.download('_TAMO.DAT', world.pictures);
    };
    say(error.message + ', so it cannot travel in a link: Download saves the world\'s files to send instead.');
  }
}

async function copyLink() {
  const { address, length } = pageState.link || {};
  if (!address) return;
  try {
    await navigator.clipboard.writeText(address);
    say(`Link copied: ${length} characters.`);
  } catch {
    say('This browser does not let the page copy: copy the address from the address bar.');
  }
}

// ---- a world in the address ----------------------------------------------------

// Takes the world of a #world= address: 'none' when the address holds none,
// 'opened' when the next run plays it, 'refused' when it could not be read
// (said on the page, and the shipped world is played).
export async function takeWorldFromAddress() {
  if (!/(^#|&)world=/.test(location.hash)) return 'none';
  try {
    const world = await readWorldLink(location.hash);
    const files = { 'MAP.DAT': world.map };
    if (world.pictures) files['_TAMO.DAT'] = world.pictures;
    linked = { name: LINKED, title: 'World from the link', files, length: location.href.length };
    pageState.played = linked;
    showChoices();
    page.describe();
    return 'opened';
  } catch (error) {
    if (!(error instanceof LinkRefusal)) throw error;
    linked = null;
    pageState.played = { name: 'shipped', title: 'Shipped world', files: {} };
    showChoices();
    page.describe();
    say(`This page's link holds no world it can open: ${error.message}. The page plays the shipped world.`);
    return 'refused';
  }
}

// `own`: what main.js lends: describe() the world line again,
// download(name, bytes), liveMap() (the running program's map or null).
export async function setUpWorlds(own) {
  page = own;
  chooser.addEventListener('change', () => choose(chooser.value));
  element('share-world').addEventListener('click', () => makeLink());
  element('copy-link').addEventListener('click', () => copyLink());
  showChoices();
  try {
    const response = await fetch('gallery/worlds.json');
    if (response.ok) gallery = await response.json();
  } catch {
    gallery = []; // a site without its gallery still plays the shipped world
  }
  showChoices();
}
