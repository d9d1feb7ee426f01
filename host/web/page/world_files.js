// Which data file of the world a file the user opened is. Its name says
// whether it is one: MAP.DAT or _TAMO.DAT in any case, also as browsers name
// a second download of it ("MAP (1).DAT", "map(2).dat"); its contents say
// which (a map is 30000 bytes; a graphic data file starts with a palette of
// 768 colour-table values, 0 to 63), so that a renamed download still goes
// where it belongs.
export const DATA_FILES = ['_TAMO.DAT', 'MAP.DAT'];
const MAP_SIZE = 30000;
const PALETTE_SIZE = 768;
// The largest graphic data file: the palette and 48 images of the largest
// size. A file beyond it is refused before it is read, so that a huge file
// under a data file's name costs the page nothing.
export const LARGEST_DATA_FILE = 3146448;
const NAME = /^(?:MAP|_TAMO) ?(?:\(\d+\))?\.DAT$/i;

export function roleByContents(bytes) {
  if (bytes.length === MAP_SIZE) return 'MAP.DAT';
  if (bytes.length > PALETTE_SIZE && bytes.subarray(0, PALETTE_SIZE).every((value) => value <= 63)) return '_TAMO.DAT';
  return null;
}

// The data files among `files` (a FileList, or File objects), and the ones
// refused with why: { taken: { name: bytes }, refused: ['notes.txt: ...'] }.
export async function takeDataFiles(files) {
  const taken = {};
  const refused = [];
  for (const file of files) {
    if (!NAME.test(file.name)) {
      refused.push(`${file.name}: not a data file of this world (the names are _TAMO.DAT and MAP.DAT)`);
      continue;
    }
    if (file.size > LARGEST_DATA_FILE) {
      refused.push(`${file.name}: ${file.size} bytes, more than a data file of this world can hold ` +
                   `(${LARGEST_DATA_FILE})`);
      continue;
    }
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      // A folder dropped on the page reads as a file that cannot be read.
      refused.push(`${file.name}: a folder, or a file the browser could not read`);
      continue;
    }
    const role = roleByContents(bytes);
    if (role === null) {
      refused.push(`${file.name}: neither a map (${MAP_SIZE} bytes) nor a graphic data file`);
      continue;
    }
    taken[role] = bytes;
  }
  return { taken, refused };
}
