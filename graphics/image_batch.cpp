#include "graphics/image_batch.h"

#include "graphics/image_lines.h"
#include "graphics/image_shape.h"
#include "platform/video.h"

#include <algorithm>
#include <cstring>

// Resolving a batch takes two passes. The first goes from the last queued
// image to the first and keeps, per screen column, one interval of lines
// that the images after the current one certainly write (an interval
// inside their written pixels, so never more than they cover). From it each
// image gets the range of its lines that may still show: lines above or
// below it are written over later in every column the image touches. The
// second pass draws every image in the order of the calls, each only within
// its range. Leaving out pixels that later pixels overwrite changes
// nothing, and everything else is drawn in the original order, so the
// buffer ends up byte for byte as if each image had been drawn at once.

bool image_batching_enabled = true;

namespace {

constexpr int BATCH_CAPACITY = 2048;
constexpr int16 NO_LINE = 0x7FFF;

struct queued_T {
    word x;
    word y;
    const byte* bitmap_data;
    const image_shape_T* shape;
    int16 first;  // lines [first, end) of the screen may show
    int16 end;
};

queued_T queue[BATCH_CAPACITY];
int queued = 0;
bool batch_open = false;
unsigned batch_number = 0;

// Lines [cover_top[c], cover_bottom[c]) of column c are written by the
// images already passed on the way back; empty when equal.
int16 cover_top[MAX_X_LINE + SHAPE_LANES];
int16 cover_bottom[MAX_X_LINE + SHAPE_LANES];

// LANES columns at once, the width of the baseline's vector registers;
// comparisons give all-ones lanes.
constexpr int LANES = 8;
static_assert(SHAPE_LANES % LANES == 0);
using lanes_T = int16 __attribute__((vector_size(2 * LANES)));
using half_T = int16 __attribute__((vector_size(LANES)));

inline lanes_T load(const int16* at) {
    lanes_T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

inline void store(int16* at, lanes_T v) { std::memcpy(at, &v, sizeof v); }

template <class V>
inline V pick(V mask, V a, V b) {
    return mask ? a : b;
}

template <class V>
inline V lesser(V a, V b) {
    return a < b ? a : b;
}

template <class V>
inline V greater(V a, V b) {
    return a > b ? a : b;
}

template <class To, class From>
inline void halves(From v, To& low, To& high) {
    std::memcpy(&low, &v, sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&v) + sizeof low, sizeof high);
}

int16 smallestLane(lanes_T v) {
    half_T a, b;
    halves(v, a, b);
    const half_T e = lesser(a, b);
    return std::min(std::min(e[0], e[1]), std::min(e[2], e[3]));
}

int16 largestLane(lanes_T v) {
    half_T a, b;
    halves(v, a, b);
    const half_T e = greater(a, b);
    return std::max(std::max(e[0], e[1]), std::max(e[2], e[3]));
}

lanes_T laneNumbers() {
    lanes_T v;
    for (int j = 0; j < LANES; ++j) v[j] = static_cast<int16>(j);
    return v;
}

const lanes_T LANE_NUMBERS = laneNumbers();

// One block of LANES columns of an image at line y: narrows the shown
// lines by what is covered, then adds the image's own solid runs.
struct columns_T {
    const int16* top;
    const int16* bottom;
    const int16* solid_top;
    const int16* solid_bottom;
};

inline void coverLanes(const columns_T& shape, int k, int count, lanes_T y, int16* top_cover, int16* bottom_cover,
                       lanes_T& first, lanes_T& end) {
    const lanes_T last_line = lanes_T{} + VIRTUAL_LINES;
    const lanes_T inside = LANE_NUMBERS < static_cast<int16>(count - k);
    const lanes_T t = y + load(shape.top + k);
    const lanes_T b = lesser(y + load(shape.bottom + k), last_line);
    const lanes_T cs = load(top_cover);
    const lanes_T ce = load(bottom_cover);
    const lanes_T shown_top = pick(cs <= t, greater(t, ce), t);
    const lanes_T shown_end = pick(ce >= b, lesser(b, cs), b);
    const lanes_T shown = inside & (shown_top < shown_end);
    first = lesser(first, pick(shown, shown_top, lanes_T{} + NO_LINE));
    end = greater(end, shown_end & shown);
    const lanes_T s = y + load(shape.solid_top + k);
    const lanes_T e = lesser(y + load(shape.solid_bottom + k), last_line);
    const lanes_T solid = inside & (s < e);
    const lanes_T touching = (s <= ce) & (e >= cs);
    const lanes_T longer = (e - s) > (ce - cs);
    const lanes_T new_s = pick(touching, lesser(s, cs), pick(longer, s, cs));
    const lanes_T new_e = pick(touching, greater(e, ce), pick(longer, e, ce));
    store(top_cover, pick(solid, new_s, cs));
    store(bottom_cover, pick(solid, new_e, ce));
}
void findShownLines(queued_T& image) {
    const image_shape_T& shape = *image.shape;
    const int count = std::min<int>(shape.columns, MAX_X_LINE - image.x);
    const lanes_T y = lanes_T{} + static_cast<int16>(image.y);
    lanes_T first = lanes_T{} + NO_LINE;
    lanes_T end = lanes_T{};
    const columns_T columns{shape.top.data(), shape.bottom.data(), shape.solid_top.data(), shape.solid_bottom.data()};
    for (int k = 0; k < count; k += LANES)
        coverLanes(columns, k, count, y, cover_top + image.x + k, cover_bottom + image.x + k, first, end);
    image.first = smallestLane(first);
    image.end = largestLane(end);
}

void drawShownLines(const queued_T& image) {
    if (image.first >= image.end) return;
    const image_shape_T& shape = *image.shape;
    const byte* stream = image.bitmap_data + 2;
    const byte* codes = stream + shape.line_codes[static_cast<std::size_t>(image.first - image.y)];
    const auto line = static_cast<word>(image.first);
    const auto rows = static_cast<unsigned>(image.end - image.first);
    if (unsigned{image.x} + shape.width <= MAX_X_LINE) {
        drawImageLines<false>(image.x, line, codes, rows);
    } else {
        drawImageLines<true>(image.x, line, codes, rows);
    }
}

void resolveBatch() {
    std::fill(std::begin(cover_top), std::end(cover_top), int16{0});
    std::fill(std::begin(cover_bottom), std::end(cover_bottom), int16{0});
    for (int i = queued - 1; i >= 0; --i) findShownLines(queue[i]);
    for (int i = 0; i < queued; ++i) drawShownLines(queue[i]);
    queued = 0;
}

}  // namespace

void beginImageBatch() {
    if (batch_open) resolveBatch();
    batch_open = image_batching_enabled;
    ++batch_number;
}

void endImageBatch() {
    if (!batch_open) return;
    resolveBatch();
    batch_open = false;
}

bool queueImage(word x, word y, const byte* bitmap_data) {
    if (!batch_open) return false;
    if (queued == BATCH_CAPACITY) resolveBatch();
    const image_shape_T* shape = imageShape(bitmap_data, batch_number);
    if (shape == nullptr) {  // more images than the table holds: the queued ones go first
        resolveBatch();
        forgetImageShapes();
        shape = imageShape(bitmap_data, batch_number);
    }
    queue[queued++] = queued_T{x, y, bitmap_data, shape, 0, 0};
    return true;
}
