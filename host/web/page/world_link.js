// A world in a link: the map, and the graphic data when it is not the
// shipped one, in the fragment of the page's address (#world=...), so the
// world travels in the link itself and no server ever sees it (a fragment
// is never sent). isotool world-link and world-unlink write and read the
// same form (tools/isotool/world_link.h, docs/DATA.md):
//
//   #world=<base64url, no padding, of a zlib stream (CompressionStream
//           "deflate") of: 1, then 0 (the map alone) or 1 (the map and the
//           graphic data), then MAP.DAT's 30000 bytes, then with 1 _TAMO.DAT>
//
// A link's data is at most MAX_LINK_DATA characters, which every common
// browser opens and shows whole. Reading refuses, in words, anything else:
// characters outside the alphabet, impossible lengths, a damaged, cut or
// trailing stream, one that unpacks to more than the largest world (read no
// further than that, so memory stays bounded), an unknown form, wrong sizes.
export const MAX_LINK_DATA = 32000;
const FORM = 1;
const MAP_ALONE = 0;
const MAP_AND_PICTURES = 1;
const HEADER = 2;
const MAP_SIZE = 30000;
const LARGEST_GRAPHIC_DATA = 768 + 48 * (2 + 65533);
const SMALLEST_PICTURES = 768 + 1;
const LARGEST_PAYLOAD = HEADER + MAP_SIZE + LARGEST_GRAPHIC_DATA;
const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';

// What is wrong with a link (or why a world has none), in words for the page.
export class LinkRefusal extends Error {}

export function toBase64url(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 3) {
    const left = Math.min(3, bytes.length - i);
    const group = (bytes[i] << 16) | ((left > 1 ? bytes[i + 1] : 0) << 8) | (left > 2 ? bytes[i + 2] : 0);
    for (let k = 0; k <= left; k++) text += ALPHABET[(group >> (18 - 6 * k)) & 63];
  }
  return text;
}

export function fromBase64url(text) {
  const data = text.replace(/={1,2}$/, ''); // padding, which some tools add
  if (data.length % 4 === 1) throw new LinkRefusal('the world link is cut short or damaged (its length is impossible)');
  const bytes = new Uint8Array(Math.floor(data.length * 3 / 4));
  let group = 0;
  let bits = 0;
  let at = 0;
  for (let i = 0; i < data.length; i++) {
    const value = ALPHABET.indexOf(data[i]);
    if (value < 0) {
      throw new LinkRefusal(`the world link is damaged: character ${i + 1} is not one a world link holds ` +
                            '(A-Z, a-z, 0-9, - and _)');
    }
    group = ((group << 6) | value) & 0xffffff;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes[at++] = (group >> bits) & 0xff;
    }
  }
  return bytes;
}

// The stream's bytes run through a compression stream, all of them.
async function through(bytes, transform) {
  const chunks = [];
  const reader = new Blob([bytes]).stream().pipeThrough(transform).getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
  }
  return joined(chunks);
}

function joined(chunks) {
  const bytes = new Uint8Array(chunks.reduce((sum, chunk) => sum + chunk.length, 0));
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// Unpacks no further than the largest world holds: a link that unpacks to
// gigabytes is cancelled after LARGEST_PAYLOAD bytes. Some browsers pass
// over bytes after the stream's end; the stream one byte shorter then still
// unpacks, where a stream that ends with its check cannot.
async function inflated(packed) {
  const payload = await inflatedOnce(packed);
  let shorterUnpacks = true;
  try {
    await inflatedOnce(packed.subarray(0, packed.length - 1));
  } catch {
    shorterUnpacks = false;
  }
  if (shorterUnpacks) throw new LinkRefusal('the world link is damaged: other bytes follow its world');
  return payload;
}

async function inflatedOnce(packed) {
  const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate')).getReader();
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > LARGEST_PAYLOAD) {
        reader.cancel().catch(() => {});
        throw new LinkRefusal('the world link unpacks to more than the largest world');
      }
      chunks.push(value);
    }
  } catch (error) {
    if (error instanceof LinkRefusal) throw error;
    // Each browser words its zlib errors its own way.
    const said = String(error && error.message);
    if (/junk|trailing|after (the )?end/i.test(said)) {
      throw new LinkRefusal('the world link is damaged: other bytes follow its world');
    }
    if (/truncat|unexpected end|ended without|incomplete|premature/i.test(said)) {
      throw new LinkRefusal('the world link is cut short');
    }
    throw new LinkRefusal('the world link is damaged');
  }
  return joined(chunks);
}

// The data of a link from a whole address, "#world=...", "world=..." or
// the data alone; blanks and line breaks are left out.
function linkData(text) {
  let plain = String(text).replace(/\s+/g, '');
  const key = plain.indexOf('world=');
  if (key >= 0) plain = plain.slice(key + 6).split('&')[0];
  else if (plain.includes('#')) throw new LinkRefusal('the link holds no world: its address has no #world=');
  if (!plain) throw new LinkRefusal('the world link is empty');
  return plain;
}

// { map, pictures }: the world a link holds; `pictures` null for the
// shipped _TAMO.DAT. Throws LinkRefusal saying what is wrong.
export async function readWorldLink(text) {
  const data = linkData(text);
  if (data.length > MAX_LINK_DATA) {
    throw new LinkRefusal(`the world link is ${data.length} characters long, more than the ${MAX_LINK_DATA} ` +
                          'a world link may have');
  }
  const payload = await inflated(fromBase64url(data));
  if (payload.length < HEADER) throw new LinkRefusal('the world link is cut short');
  if (payload[0] !== FORM) {
    throw new LinkRefusal(`the world link is of a form this page does not know (form ${payload[0]}); ` +
                          'a later isoworld may read it');
  }
  const rest = payload.length - HEADER;
  if (payload[1] === MAP_ALONE) {
    if (rest !== MAP_SIZE) throw new LinkRefusal(`the world link holds ${rest} bytes where a map has ${MAP_SIZE}`);
  } else if (payload[1] === MAP_AND_PICTURES) {
    if (rest < MAP_SIZE + SMALLEST_PICTURES) {
      throw new LinkRefusal(`the world link holds ${rest} bytes, too few for a map of ${MAP_SIZE} and graphic data`);
    }
  } else {
    throw new LinkRefusal('the world link is damaged: it says it holds something unknown');
  }
  return {
    map: payload.slice(HEADER, HEADER + MAP_SIZE),
    pictures: payload[1] === MAP_AND_PICTURES ? payload.slice(HEADER + MAP_SIZE) : null,
  };
}

// "world=..." for a map (30000 bytes) and its pictures (null: the shipped
// ones). Throws LinkRefusal, saying how long, for a link too long to share.
export async function makeWorldLink(map, pictures) {
  if (map.length !== MAP_SIZE) throw new LinkRefusal(`a world link carries a map of exactly ${MAP_SIZE} bytes`);
  if (pictures && (pictures.length < SMALLEST_PICTURES || pictures.length > LARGEST_GRAPHIC_DATA)) {
    throw new LinkRefusal('the graphic data is of a size no graphic data file has');
  }
  const payload = new Uint8Array(HEADER + MAP_SIZE + (pictures ? pictures.length : 0));
  payload[0] = FORM;
  payload[1] = pictures ? MAP_AND_PICTURES : MAP_ALONE;
  payload.set(map, HEADER);
  if (pictures) payload.set(pictures, HEADER + MAP_SIZE);
  const data = toBase64url(await through(payload, new CompressionStream('deflate')));
  if (data.length > MAX_LINK_DATA) {
    const error = new LinkRefusal(`This world's link would be ${data.length} characters, more than the ` +
                                  `${MAX_LINK_DATA} that every common browser opens`);
    error.length = data.length;
    throw error;
  }
  return 'world=' + data;
}
