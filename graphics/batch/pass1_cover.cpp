#include "graphics/batch/pass1_cover.h"

#include "platform/processor.h"
#include "platform/video.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// Per group of ten screen columns the pass keeps one interval of lines
// that the images already passed (those queued later) certainly write in
// all ten: it grows by an image's solid run in the group (the lines it
// writes in all ten columns one above the other) where the two touch,
// else the longer one is kept. It is never more than what is written, so
// leaving out what lies inside it is exact. An image's lines may show from
// the highest line it writes outside the interval in any of its groups
// down to the lowest one.
//
// Why ten: the view puts its tiles at multiples of 30 columns, so a tile's
// 60 columns are six whole groups, never a group shared with a neighbour,
// and an image up to 80 columns wide fits one vector of eight groups
// wherever it stands. A group's interval is what all its columns share,
// so narrower groups leave out a little more at a tile's slopes, but
// groups of four, which cut every other tile in the middle of a group,
// drew 11% more lines.

int16 cover_top[SCREEN_GROUPS + SHAPE_LANES];
int16 cover_bottom[SCREEN_GROUPS + SHAPE_LANES];
int16 filled_top[SCREEN_GROUPS + SHAPE_LANES];

namespace {

constexpr int16 NO_LINE = 0x7FFF;

// Groups go through the pass eight at a time as one vector of int16;
// comparisons give all-ones lanes.
constexpr int LANES = 8;
using lanes_T = int16 __attribute__((vector_size(2 * LANES)));
static_assert(SHAPE_LANES % LANES == 0);

// Every helper is inlined into the pass that uses it, so that the AVX2
// build of the pass gets them built for AVX2 too.
#define ISO_LANE_HELPER [[gnu::always_inline]] inline

ISO_LANE_HELPER lanes_T load(const int16* at) {
    lanes_T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

ISO_LANE_HELPER void store(int16* at, lanes_T v) { std::memcpy(at, &v, sizeof v); }

ISO_LANE_HELPER lanes_T lesser(lanes_T a, lanes_T b) { return a < b ? a : b; }

ISO_LANE_HELPER lanes_T greater(lanes_T a, lanes_T b) { return a > b ? a : b; }

struct pick_lesser_T {
    ISO_LANE_HELPER lanes_T operator()(lanes_T a, lanes_T b) const { return lesser(a, b); }
};

struct pick_greater_T {
    ISO_LANE_HELPER lanes_T operator()(lanes_T a, lanes_T b) const { return greater(a, b); }
};

// Horizontal minimum and maximum by folding halves onto each other, so
// that they stay in vector registers.
template <class Pick>
ISO_LANE_HELPER int16 foldLanes(lanes_T v, Pick pick) {
    v = pick(v, __builtin_shufflevector(v, v, 4, 5, 6, 7, 4, 5, 6, 7));
    v = pick(v, __builtin_shufflevector(v, v, 2, 3, 2, 3, 2, 3, 2, 3));
    v = pick(v, __builtin_shufflevector(v, v, 1, 1, 1, 1, 1, 1, 1, 1));
    return v[0];
}

// The range of lines an image may show: the smallest first line and the
// largest end of its lanes.
ISO_LANE_HELPER void foldShownLines(queued_image_T& image, lanes_T first, lanes_T end) {
    image.first = foldLanes(first, pick_lesser_T{});
    image.end = foldLanes(end, pick_greater_T{});
}

// The same in the AVX2 build, with x86's minimum of eight unsigned words
// in one instruction. Every lane of `first` and `end` lies in 0..0x7FFF,
// so unsigned order is theirs; the largest end is the complement of the
// smallest complement.
ISO_AVX2_TARGET ISO_LANE_HELPER void foldShownLinesAvx2(queued_image_T& image, lanes_T first, lanes_T end) {
#if defined(__x86_64__) || defined(__i386__)
    __m128i f;
    __m128i e;
    std::memcpy(&f, &first, sizeof f);
    std::memcpy(&e, &end, sizeof e);
    image.first = static_cast<int16>(_mm_cvtsi128_si32(_mm_minpos_epu16(f)));
    image.end =
        static_cast<int16>(~_mm_cvtsi128_si32(_mm_minpos_epu16(_mm_xor_si128(e, _mm_set1_epi16(-1)))));
#else
    foldShownLines(image, first, end);
#endif
}

// Whether every lane of a comparison holds. A lane that holds is -1 and
// one that does not is 0, so all hold when even the greatest lane is -1.
ISO_LANE_HELPER bool allLanes(lanes_T holds) {
#if defined(__SSE2__)
    __m128i m;
    std::memcpy(&m, &holds, sizeof m);
    return _mm_movemask_epi8(m) == 0xFFFF;
#else
    return foldLanes(holds, pick_greater_T{}) != 0;
#endif
}

// Where an image's lanes lie: its first group, the lanes of its phase
// (image_shape.h), and how many groups from the first one to look at. An
// image up to 80 columns wide has one vector of lanes, which the arrays'
// room beyond the screen holds wherever it starts; a wider one is cut at
// the screen's edge.
struct image_lanes_T {
    int group;
    const int16* lanes;
    int stride;  // entries of each of the four arrays
    int count;
};

ISO_LANE_HELPER image_lanes_T lanesOf(const queued_image_T& image) {
    const image_shape_T& shape = *image.shape;
    const int group = image.x / GROUP_COLUMNS;
    const int16* lanes = groupLanes(shape, image.x - group * GROUP_COLUMNS);
    if (shape.group_count == LANES) return {group, lanes, LANES, LANES};
    const int columns = std::min<int>(shape.columns, MAX_X_LINE - image.x);
    const int count = columns > 0 ? (image.x + columns - 1) / GROUP_COLUMNS - group + 1 : 0;
    return {group, lanes, shape.group_count, count};
}

ISO_LANE_HELPER lanes_T laneArray(const image_lanes_T& at, group_array_T array, int k) {
    return load(at.lanes + array * at.stride + k);
}

// Eight column groups of an image at line y: narrows the shown lines by
// what is covered, then adds the image's own solid runs. Lanes past the
// image's last group need no mask: the shape holds empty groups there,
// which neither show nor cover, and groups right of the screen are covered
// whole.
ISO_LANE_HELPER void coverLanes(const image_lanes_T& at, int k, lanes_T y, lanes_T& first, lanes_T& end) {
    int16* top_cover = cover_top + at.group + k;
    int16* bottom_cover = cover_bottom + at.group + k;
    const lanes_T t = greater(y + laneArray(at, Egroup_top, k), load(filled_top + at.group + k));
    const lanes_T b = lesser(y + laneArray(at, Egroup_bottom, k), lanes_T{} + VIRTUAL_LINES);
    const lanes_T cs = load(top_cover);
    const lanes_T ce = load(bottom_cover);
    const lanes_T shown_top = cs <= t ? greater(t, ce) : t;
    const lanes_T shown_end = ce >= b ? lesser(b, cs) : b;
    const lanes_T shown = shown_top < shown_end;
    first = lesser(first, shown ? shown_top : lanes_T{} + NO_LINE);
    end = greater(end, shown_end & shown);
    // An empty solid run (s >= e) leaves the interval as it is: if it
    // touches, the union is the interval itself; if not, it is not longer.
    const lanes_T s = y + laneArray(at, Egroup_solid_top, k);
    const lanes_T e = lesser(y + laneArray(at, Egroup_solid_bottom, k), lanes_T{} + VIRTUAL_LINES);
    const lanes_T touching = (s <= ce) & (e >= cs);
    const lanes_T longer = (e - s) > (ce - cs);
    store(top_cover, touching ? lesser(s, cs) : (longer ? s : cs));
    store(bottom_cover, touching ? greater(e, ce) : (longer ? e : ce));
}

// Group g is screen columns 10g to 10g + 9; what the pass keeps for it
// holds for all ten.
ISO_LANE_HELPER void findShownLinesOf(const queued_image_T& image, lanes_T& first, lanes_T& end) {
    const image_lanes_T at = lanesOf(image);
    const lanes_T y = lanes_T{} + static_cast<int16>(image.y);
    first = lanes_T{} + NO_LINE;
    end = lanes_T{};
    for (int k = 0; k < at.count; k += LANES) coverLanes(at, k, y, first, end);
}

// Whether the copies of a stack under an image (the same image at the same
// x, highest first line `highest`, lowest `lowest`) write only lines that
// are covered now. Each of them writes, in a group, only lines between
// the highest one's top and the lowest one's bottom; when all of those are
// covered or filled, none of them shows, and adding their solid runs,
// which lie inside the cover, would change nothing worth having.
ISO_LANE_HELPER bool stackHidden(const queued_image_T& image, int16 highest, int16 lowest) {
    const image_lanes_T at = lanesOf(image);
    for (int k = 0; k < at.count; k += LANES) {
        const lanes_T t = greater(highest + laneArray(at, Egroup_top, k), load(filled_top + at.group + k));
        const lanes_T b = lesser(lowest + laneArray(at, Egroup_bottom, k), lanes_T{} + VIRTUAL_LINES);
        const lanes_T cs = load(cover_top + at.group + k);
        const lanes_T ce = load(cover_bottom + at.group + k);
        if (!allLanes((t >= b) | ((cs <= t) & (ce >= b)))) return false;
    }
    return true;
}

// Each image's count of the copies of its stack right before it, in one
// run forward over the queue, so that putImage only stores.
void findStacks(queued_image_T* images, int count) {
    int below = 0;
    for (int i = 1; i < count; ++i) {
        const queued_image_T& last = images[i - 1];
        const queued_image_T& image = images[i];
        below = last.shape == image.shape && last.x == image.x && last.y > image.y ? below + 1 : 0;
        images[i].below = static_cast<word>(below);
    }
}

// After an image that has copies of its stack under it, those are looked
// at together and passed over at once when none of them can show: on maps
// of tall stacks most copies are hidden by the stacks in front. They keep
// the empty range they were queued with. Returns how many were passed
// over.
ISO_LANE_HELPER int passHiddenCopies(const queued_image_T* images, int i) {
    const int below = std::min<int>(images[i].below, i);
    if (below == 0) return 0;
    return stackHidden(images[i], static_cast<int16>(images[i - 1].y),
                       static_cast<int16>(images[i - below].y))
               ? below
               : 0;
}

// From the last image to the first; the same code twice: as the
// processor's baseline has it, and built for AVX2.
void findAllShownLines(queued_image_T* images, int count) {
    for (int i = count - 1; i >= 0; --i) {
        lanes_T first;
        lanes_T end;
        findShownLinesOf(images[i], first, end);
        foldShownLines(images[i], first, end);
        i -= passHiddenCopies(images, i);
    }
}

ISO_AVX2_TARGET void findAllShownLinesAvx2(queued_image_T* images, int count) {
    for (int i = count - 1; i >= 0; --i) {
        lanes_T first;
        lanes_T end;
        findShownLinesOf(images[i], first, end);
        foldShownLinesAvx2(images[i], first, end);
        i -= passHiddenCopies(images, i);
    }
}

}  // namespace

bool batch_uses_avx2 = processorHasAvx2();

namespace {

// A group takes an area's lines when all its columns lie in the area: an
// area that reaches up to what is filled from line 0 extends that, any
// other joins the group's interval as the images' runs do.
void coverFilledAreas(const filled_area_T* filled, int areas) {
    for (int a = 0; a < areas; ++a) {
        const filled_area_T& area = filled[a];
        const int top = std::max(area.y, 0);
        const int bottom = std::min(area.end_y, VIRTUAL_LINES);
        if (top >= bottom) continue;
        const int first_group = (std::max(area.x, 0) + GROUP_COLUMNS - 1) / GROUP_COLUMNS;
        const int end_group = std::min(area.end_x, MAX_X_LINE) / GROUP_COLUMNS;
        for (int p = first_group; p < end_group; ++p) {
            if (top <= filled_top[p]) {
                filled_top[p] = static_cast<int16>(std::max<int>(filled_top[p], bottom));
                continue;
            }
            const int16 cs = cover_top[p];
            const int16 ce = cover_bottom[p];
            if (top <= ce && bottom >= cs && ce > cs) {
                cover_top[p] = static_cast<int16>(std::min<int>(top, cs));
                cover_bottom[p] = static_cast<int16>(std::max<int>(bottom, ce));
            } else if (bottom - top > ce - cs) {
                cover_top[p] = static_cast<int16>(top);
                cover_bottom[p] = static_cast<int16>(bottom);
            }
        }
    }
}

}  // namespace

void findShownLines(queued_image_T* images, int count, const filled_area_T* filled, int areas) {
    // Nothing is covered yet on screen; right of it everything is, so that
    // the groups of an image that reach past column 639 never show.
    std::fill(std::begin(cover_top), std::end(cover_top), int16{0});
    std::fill(std::begin(cover_bottom), std::begin(cover_bottom) + SCREEN_GROUPS, int16{0});
    std::fill(std::begin(cover_bottom) + SCREEN_GROUPS, std::end(cover_bottom), NO_LINE);
    std::fill(std::begin(filled_top), std::end(filled_top), int16{0});
    coverFilledAreas(filled, areas);
    findStacks(images, count);
    if (batch_uses_avx2) findAllShownLinesAvx2(images, count);
    else findAllShownLines(images, count);
}
