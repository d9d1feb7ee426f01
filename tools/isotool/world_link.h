#pragma once
// A world in a link: the map, and the graphic data when it is not the
// shipped one, in the fragment of the web page's address, so the world
// travels with the link and no server ever sees it. The web page
// (host/web/page/world_link.js) writes and reads the same form.
//
//   #world=<data>
//
// <data> is base64url (RFC 4648, section 5: A-Z a-z 0-9 - _, no padding)
// of a zlib stream (RFC 1950: what the browser's CompressionStream
// "deflate" makes, its Adler-32 check included) of the payload:
//
//   offset  size     content
//   0       1        1, the form of this payload
//   1       1        0: the map alone (the world uses the shipped _TAMO.DAT)
//                    1: the map, then the graphic data
//   2       30000    MAP.DAT, byte for byte
//   30002   rest     with 1 only: _TAMO.DAT, byte for byte (769 bytes up to
//                    the largest graphic data file)
//
// For example the payload 01 00 and then the 30000 map bytes says "this map,
// with the shipped pictures". The shipped map's link is about 2,100
// characters, a gallery world's 1,500 to 3,000, a world with pictures of its
// own some 16,000.
//
// A link's data may be at most MAX_LINK_DATA characters: every common
// browser opens and shows such an address whole (the most any of them
// shows in its address bar is 32 KiB). A reader refuses anything else, in
// words: characters outside the alphabet, a length no encoding gives, a
// stream that is damaged, cut short, followed by other bytes or unpacks to
// more than the largest world (read no further than that, so a small link
// that unpacks to gigabytes costs no more), an unknown form, wrong sizes.
#include "base/types.h"

#include <cstddef>
#include <string>
#include <vector>

constexpr std::size_t MAX_LINK_DATA = 32000;
constexpr byte WORLD_LINK_FORM = 1;
constexpr byte LINK_MAP_ALONE = 0;
constexpr byte LINK_MAP_AND_PICTURES = 1;
constexpr std::size_t LINK_HEADER = 2;

struct linked_world_T {
    std::vector<byte> map;           // 30000 bytes
    std::vector<byte> graphic_data;  // empty: the shipped _TAMO.DAT
};

// The fragment's text after '#': "world=" and the data. `graphic_data`
// empty for the shipped pictures. failData when the link would be longer
// than MAX_LINK_DATA, saying how long.
std::string worldLinkFragment(const linked_world_T& world);

// The world in a link: the whole address, "#world=...", "world=..." or the
// data alone; blanks and line breaks (a link wrapped in a mail) are left
// out. failData saying what is wrong with it.
linked_world_T readWorldLink(const std::string& text);

// The codec alone, for the tests: base64url without padding.
std::string base64url(const std::vector<byte>& bytes);
// failData on a character outside the alphabet or an impossible length.
std::vector<byte> fromBase64url(const std::string& text);
