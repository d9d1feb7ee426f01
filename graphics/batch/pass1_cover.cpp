#include "graphics/batch/pass1_cover.h"

#include "platform/video.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

// Per group of four screen columns the pass keeps one interval of lines
// that the images already passed (those queued later) certainly write in
// all four: it grows by an image's solid run in the group (the lines it
// writes in all four columns one above the other) where the two touch,
// else the longer one is kept. It is never more than what is written, so
// leaving out what lies inside it is exact. An image's lines may show from
// the highest line it writes outside the interval in any of its groups
// down to the lowest one. Groups of four rather than single columns hold a
// tile in one vector; a group's interval is what its four columns share,
// which leaves out a little less than single columns would.

namespace {

constexpr int16 NO_LINE = 0x7FFF;

// Lines [cover_top[c], cover_bottom[c]) of column c are written by the
// images already passed on the way back; empty when equal.
int16 cover_top[SCREEN_GROUPS + SHAPE_LANES];
int16 cover_bottom[SCREEN_GROUPS + SHAPE_LANES];
// Lines [0, filled_top[g]) of column group g are filled after the batch.
int16 filled_top[SCREEN_GROUPS + SHAPE_LANES];

// Columns go through the first pass N at a time as vectors of int16;
// comparisons give all-ones lanes. Where the processor has 32-byte vector
// registers, 16 lanes, else 8.
template <int N>
struct lane_vector_T;
template <>
struct lane_vector_T<8> {
    using type = int16 __attribute__((vector_size(16)));
};
template <>
struct lane_vector_T<16> {
    using type = int16 __attribute__((vector_size(32)));
};
template <int N>
using lanes_T = typename lane_vector_T<N>::type;
static_assert(SHAPE_LANES % 16 == 0);

// Every helper is inlined into the pass that uses it, so the 32-byte
// vectors never cross a call and g++'s note on their calling convention
// does not apply (g++ and clang both give it).
#define ISO_LANE_HELPER [[gnu::always_inline]] inline
#pragma GCC diagnostic ignored "-Wpsabi"

template <int N>
ISO_LANE_HELPER lanes_T<N> load(const int16* at) {
    lanes_T<N> v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

template <int N>
ISO_LANE_HELPER void store(int16* at, lanes_T<N> v) {
    std::memcpy(at, &v, sizeof v);
}

template <class V>
ISO_LANE_HELPER V lesser(V a, V b) {
    return a < b ? a : b;
}

template <class V>
ISO_LANE_HELPER V greater(V a, V b) {
    return a > b ? a : b;
}

struct pick_lesser_T {
    template <class V>
    ISO_LANE_HELPER V operator()(V a, V b) const {
        return lesser(a, b);
    }
};

struct pick_greater_T {
    template <class V>
    ISO_LANE_HELPER V operator()(V a, V b) const {
        return greater(a, b);
    }
};

// Horizontal minimum and maximum by folding halves onto each other, so
// that they stay in vector registers.
template <class Pick>
ISO_LANE_HELPER int16 foldLanes(lanes_T<8> v, Pick pick) {
    v = pick(v, __builtin_shufflevector(v, v, 4, 5, 6, 7, 4, 5, 6, 7));
    v = pick(v, __builtin_shufflevector(v, v, 2, 3, 2, 3, 2, 3, 2, 3));
    v = pick(v, __builtin_shufflevector(v, v, 1, 1, 1, 1, 1, 1, 1, 1));
    return v[0];
}

template <class Pick>
ISO_LANE_HELPER int16 foldLanes(lanes_T<16> v, Pick pick) {
    const lanes_T<8> low = __builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7);
    const lanes_T<8> high = __builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15);
    return foldLanes(pick(low, high), pick);
}

// The range of lines an image may show: the smallest first line and the
// largest end of its lanes.
template <int N>
ISO_LANE_HELPER void foldShownLines(queued_image_T& image, lanes_T<N> first, lanes_T<N> end) {
    image.first = foldLanes(first, pick_lesser_T{});
    image.end = foldLanes(end, pick_greater_T{});
}

// The same for the wide path, with x86's minimum of eight unsigned words
// in one instruction where it has it. Every lane of `first` and `end` lies
// in 0..0x7FFF, so unsigned order is theirs; the largest end is the
// complement of the smallest complement.
ISO_WIDE_TARGET ISO_LANE_HELPER void foldShownLinesWide(queued_image_T& image, lanes_T<16> first,
                                                        lanes_T<16> end) {
#if defined(__x86_64__) || defined(__i386__)
    __m256i f;
    __m256i e;
    std::memcpy(&f, &first, sizeof f);
    std::memcpy(&e, &end, sizeof e);
    const __m128i f8 = _mm_min_epi16(_mm256_castsi256_si128(f), _mm256_extracti128_si256(f, 1));
    const __m128i e8 = _mm_max_epi16(_mm256_castsi256_si128(e), _mm256_extracti128_si256(e, 1));
    image.first = static_cast<int16>(_mm_cvtsi128_si32(_mm_minpos_epu16(f8)));
    image.end =
        static_cast<int16>(~_mm_cvtsi128_si32(_mm_minpos_epu16(_mm_xor_si128(e8, _mm_set1_epi16(-1)))));
#else
    foldShownLines<16>(image, first, end);
#endif
}

// One block of N column groups of an image at line y: narrows the shown
// lines by what is covered, then adds the image's own solid runs. Lanes
// past the image's last group need no mask: the shape holds empty groups
// there, which neither show nor cover, and groups right of the screen are
// covered whole.
template <int N>
ISO_LANE_HELPER void coverLanes(const column_groups_T& shape, int k, lanes_T<N> y, int16* top_cover,
                                int16* bottom_cover, const int16* top_filled, lanes_T<N>& first,
                                lanes_T<N>& end) {
    using V = lanes_T<N>;
    const V last_line = V{} + VIRTUAL_LINES;
    const V t = greater(y + load<N>(shape.top + k), load<N>(top_filled));
    const V b = lesser(y + load<N>(shape.bottom + k), last_line);
    const V cs = load<N>(top_cover);
    const V ce = load<N>(bottom_cover);
    const V shown_top = cs <= t ? greater(t, ce) : t;
    const V shown_end = ce >= b ? lesser(b, cs) : b;
    const V shown = shown_top < shown_end;
    first = lesser(first, shown ? shown_top : V{} + NO_LINE);
    end = greater(end, shown_end & shown);
    // An empty solid run (s >= e) leaves the interval as it is: if it
    // touches, the union is the interval itself; if not, it is not longer.
    const V s = y + load<N>(shape.solid_top + k);
    const V e = lesser(y + load<N>(shape.solid_bottom + k), last_line);
    const V touching = (s <= ce) & (e >= cs);
    const V longer = (e - s) > (ce - cs);
    store<N>(top_cover, touching ? lesser(s, cs) : (longer ? s : cs));
    store<N>(bottom_cover, touching ? greater(e, ce) : (longer ? e : ce));
}

// Group g is screen columns 4g to 4g + 3; what the pass keeps for it holds
// for all four.
template <int N>
ISO_LANE_HELPER void findShownLinesOf(queued_image_T& image, lanes_T<N>& first, lanes_T<N>& end) {
    using V = lanes_T<N>;
    const image_shape_T& shape = *image.shape;
    const int columns = std::min<int>(shape.columns, MAX_X_LINE - image.x);
    const int group = image.x / GROUP_COLUMNS;
    const int count = columns > 0 ? (image.x + columns - 1) / GROUP_COLUMNS - group + 1 : 0;
    const V y = V{} + static_cast<int16>(image.y);
    first = V{} + NO_LINE;
    end = V{};
    const column_groups_T& groups = shape.groups[image.x % GROUP_COLUMNS];
    for (int k = 0; k < count; k += N)
        coverLanes<N>(groups, k, y, cover_top + group + k, cover_bottom + group + k, filled_top + group + k,
                      first, end);
}

void findAllShownLines(queued_image_T* images, int count) {
    for (int i = count - 1; i >= 0; --i) {
        lanes_T<8> first;
        lanes_T<8> end;
        findShownLinesOf<8>(images[i], first, end);
        foldShownLines<8>(images[i], first, end);
    }
}

ISO_WIDE_TARGET void findAllShownLinesWide(queued_image_T* images, int count) {
    for (int i = count - 1; i >= 0; --i) {
        lanes_T<16> first;
        lanes_T<16> end;
        findShownLinesOf<16>(images[i], first, end);
        foldShownLinesWide(images[i], first, end);
    }
}

bool processorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();  // this may run before the run-time library's own detection
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

}  // namespace

bool cover_wide_lanes = processorHasAvx2();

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
    std::fill(std::begin(cover_bottom) + SCREEN_GROUPS, std::end(cover_bottom), int16{VIRTUAL_LINES});
    std::fill(std::begin(filled_top), std::end(filled_top), int16{0});
    coverFilledAreas(filled, areas);
    if (cover_wide_lanes) findAllShownLinesWide(images, count);
    else findAllShownLines(images, count);
}
