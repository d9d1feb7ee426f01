/*
 * Paints one ground block pixel by pixel: first the top diamond, then in each column the side
 * hanging beneath it. A top pixel passes through the pattern, the accents and the rim, and the
 * later steps can replace what the earlier ones chose. Nothing is kept between pixels: a colour
 * depends only on the kind, the edges and the position, with textureHash standing in for chance.
 * Patterns add and subtract levels freely because ramp_T::at holds the result within the ramp.
 */
#include "tools/isotool/art/tile_shape.h"

#include "tools/isotool/art/texture_hash.h"

#include <algorithm>

span_T topFaceSpan(int l) {
    if (l < 0 || l >= TOP_FACE_LINES) return {1, 0};
    const int d = std::min(l, TOP_FACE_LINES - 1 - l);
    return {std::max(0, 28 - 2 * d), std::min(TILE_COLUMNS - 1, 31 + 2 * d)};
}

int topFaceBottom(int c) {
    for (int l = TOP_FACE_LINES - 1; l >= 0; --l) {
        const span_T s = topFaceSpan(l);
        if (c >= s.left && c <= s.right) return l;
    }
    return 0;
}

namespace {

// Level within the top ramp before the pattern: a little above the middle.
int topBase(const ground_kind_T& kind) { return kind.top.count * 5 / 8; }

// Density picks which lines carry crests, not which pixels. With an offset of 3, columns 13 to 17
// are crest, since (13 + 3) % 16 = 0; the line below is darkened there unless it has a crest of
// its own.
int wavePixel(const ground_kind_T& kind, int c, int l) {
    const int base = topBase(kind);
    const auto crest = [&](int cc, int ll) {
        if (ll < 0 || textureHash(kind.seed, ll, 1) % 100 >= static_cast<unsigned>(kind.density))
            return false;
        const int offset = static_cast<int>(textureHash(kind.seed, ll, 2) % 16);
        return (cc + offset) % 16 < 5;
    };
    if (crest(c, l)) return kind.top.at(base + 2);
    if (crest(c, l - 1)) return kind.top.at(base - 2);
    return kind.top.at(base + static_cast<int>(textureHash(kind.seed, c / 6, l) % 2));
}

int tuftPixel(const ground_kind_T& kind, int c, int l) {
    const int base = topBase(kind);
    const auto tuft = [&](int cc, int ll) {
        return textureHash(kind.seed, cc, ll) % 100 < static_cast<unsigned>(kind.density);
    };
    if (tuft(c, l)) return kind.top.at(base + 2);
    if (tuft(c, l - 1)) return kind.top.at(base - 2);
    return kind.top.at(base + static_cast<int>(textureHash(kind.seed + 7, c / 3, l / 2) % 3) - 1);
}

int stonePixel(const ground_kind_T& kind, int c, int l) {
    const int base = topBase(kind);
    const int bc = (c + (l / 3) * 3) / 7, bl = l / 3;
    const int facet = static_cast<int>(textureHash(kind.seed, bc, bl) % 3) - 1;
    const bool crack = (c + (l / 3) * 3) % 7 == 0 &&
                       textureHash(kind.seed, bc, bl + 50) % 100 < static_cast<unsigned>(kind.density);
    if (crack) return kind.top.at(base - 3);
    if (l % 3 == 0) return kind.top.at(base + facet + 1);
    return kind.top.at(base + facet);
}

// Paving stones laid along the two edges of the diamond, four by four in
// running bond, with mortar between; every stone catches the light on its
// upper-left side. u and v grow along the two edges (0 at the upper-left and
// lower-left edges); su and sv count thirds of a pixel within a stone, which
// is a third of an edge (58 thirds) long.
int cobblePixel(const ground_kind_T& kind, int c, int l) {
    const int u = c + 2 * l - 28, v = c - 2 * l + 28;
    const int row = (3 * u) / 58;
    const int along = 3 * v + (row % 2) * 29 + 58;
    const int su = (3 * u) % 58, sv = along % 58;
    if (su < 5 || sv < 5) return kind.top.at(1);
    const int stone = static_cast<int>(textureHash(kind.seed, row, along / 58) % 3) - 1;
    int level = topBase(kind) + stone;
    if (su < 11) level += 2;
    else if (su > 50) level -= 2;
    else if (sv > 50) level -= 1;
    return kind.top.at(level);
}

int driftPixel(const ground_kind_T& kind, int c, int l) {
    const int base = topBase(kind);
    const int offset = static_cast<int>(textureHash(kind.seed, l / 2, 3) % 6);
    if ((c + 3 * l + offset) % 19 < 2) return kind.top.at(base - 2);
    if (textureHash(kind.seed, c, l) % 100 < static_cast<unsigned>(kind.density))
        return kind.top.at(base + 2);
    return kind.top.at(base);
}

int specklePixel(const ground_kind_T& kind, int c, int l) {
    const unsigned h = textureHash(kind.seed, c, l);
    int level = topBase(kind);
    // With density 40, rolls 0 to 39 shift by one level; rolls 0 to 9 also drop two, ending one or
    // three below the base.
    if (h % 100 < static_cast<unsigned>(kind.density)) level += (h / 100) % 2 ? 1 : -1;
    if (h % 100 < static_cast<unsigned>(kind.density) / 4) level -= 2;
    return kind.top.at(level);
}

int patternPixel(const ground_kind_T& kind, int c, int l) {
    switch (kind.pattern) {
    case Epattern_waves: return wavePixel(kind, c, l);
    case Epattern_tufts: return tuftPixel(kind, c, l);
    case Epattern_stones: return stonePixel(kind, c, l);
    case Epattern_cobbles: return cobblePixel(kind, c, l);
    case Epattern_drifts: return driftPixel(kind, c, l);
    case Epattern_speckle: break;
    }
    return specklePixel(kind, c, l);
}

int accentPixel(const ground_kind_T& kind, int c, int l, int under) {
    if (kind.accent_density == 0) return under;
    const unsigned h = textureHash(kind.seed + 101, c / 2, l);
    // The remainder decides whether there is a dot and h / 1000 picks its colour; 5 percent passes
    // remainders 0 to 49.
    if (h % 1000 >= static_cast<unsigned>(kind.accent_density) * 10) return under;
    return kind.accent.at(static_cast<int>((h / 1000) % static_cast<unsigned>(kind.accent.count)));
}

// The two lines along a stepped edge: light on the edge itself, a shadow inside.
int rimPixel(const ground_kind_T& kind, int edges, int c, int l, int under) {
    if (l > 14) return under;
    const span_T s = topFaceSpan(l);
    if (edges & 1) {
        if (c - s.left < 2) return kind.rim_light;
        if (c - s.left < 4) return kind.rim_dark;
    }
    if (edges & 2) {
        if (s.right - c < 2) return kind.rim_light;
        if (s.right - c < 4) return kind.rim_dark;
    }
    return under;
}

int topPixel(const ground_kind_T& kind, int edges, int c, int l) {
    return rimPixel(kind, edges, c, l, accentPixel(kind, c, l, patternPixel(kind, c, l)));
}

// k counts the side lines down from under the top face, 0..21.
int sidePixel(const ground_kind_T& kind, int c, int k) {
    const bool lit = c < TILE_COLUMNS / 2;
    // With lip_lines 0 this is 0 or -1, so k < lip never holds and the side colours start at once.
    const int lip = kind.lip_lines - static_cast<int>(textureHash(kind.seed + 3, c / 2, 0) % 2);
    if (k < lip) {
        const ramp_T& r = kind.lip;
        const int level = (lit ? r.count * 5 / 8 : r.count * 2 / 8) - (k == lip - 1 ? 1 : 0);
        return r.at(level);
    }
    const ramp_T& r = kind.side;
    int level = lit ? r.count * 5 / 8 : r.count * 2 / 8;
    // Returned before the noise below, so the last line stays even across each half.
    if (k == SIDE_LINES - 1) return r.at(level - 2);
    if (k == 0) ++level;
    const unsigned h = textureHash(kind.seed + 5, c / 3, k / 2);
    level += static_cast<int>(h % 3) - 1;
    if (textureHash(kind.seed + 9, c, k) % 100 < 6) level -= 1;
    if (lit && c == 0) --level;
    if (!lit && c == TILE_COLUMNS - 1) --level;
    return r.at(level);
}

}  // namespace

picture_T makeTile(const ground_kind_T& kind, int edges) {
    picture_T picture(TILE_LINES, std::vector<int>(TILE_COLUMNS, TRANSPARENT));
    for (int l = 0; l < TOP_FACE_LINES; ++l) {
        const span_T s = topFaceSpan(l);
        for (int c = s.left; c <= s.right; ++c) picture[l][c] = topPixel(kind, edges, c, l);
    }
    for (int c = 0; c < TILE_COLUMNS; ++c) {
        const int bottom = topFaceBottom(c);
        for (int k = 0; k < SIDE_LINES && bottom + 1 + k < TILE_LINES; ++k)
            picture[bottom + 1 + k][c] = sidePixel(kind, c, k);
    }
    return picture;
}
