#include "graphics/image_shape.h"

#include "graphics/image_format.h"
#include "pc/pc.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

namespace {

// The image measured last, before it is laid out in a block of its own.
// Kept in fixed arrays so that measuring needs no memory but its result's.
struct measured_T {
    const byte* image;
    unsigned widest;
    unsigned lines;  // lines seen, at most 448
    line_run_T line_runs[VIRTUAL_LINES];
    unsigned runs_in_line;
    // Per column, in lines from the image's first: [top, bottom) holds every
    // pixel written, [solid_top, solid_bottom) the longest vertical run,
    // [run_top, run_bottom) the run going on while the lines are walked.
    int16 top[MAX_X_LINE], bottom[MAX_X_LINE];
    int16 solid_top[MAX_X_LINE], solid_bottom[MAX_X_LINE];
    int16 run_top[MAX_X_LINE], run_bottom[MAX_X_LINE];
};

measured_T measured;

void notePixel(int c, int16 row) {
    measured_T& m = measured;
    if (m.top[c] > row) m.top[c] = row;
    m.bottom[c] = static_cast<int16>(row + 1);
    if (m.run_bottom[c] != row) m.run_top[c] = row;
    m.run_bottom[c] = static_cast<int16>(row + 1);
    if (m.run_bottom[c] - m.run_top[c] > m.solid_bottom[c] - m.solid_top[c]) {
        m.solid_top[c] = m.run_top[c];
        m.solid_bottom[c] = m.run_bottom[c];
    }
}

// Told by the stream's walk.
struct shape_walk_T {
    void line(unsigned line, unsigned codes) {
        if (line >= VIRTUAL_LINES) return;
        measured.line_runs[line] = line_run_T{0, 0, 0, static_cast<word>(codes)};
        measured.lines = line + 1;
        measured.runs_in_line = 0;
    }
    void run(unsigned line, unsigned column, unsigned pixels, unsigned count) {
        measured.widest = std::max(measured.widest, column + count);
        if (line >= VIRTUAL_LINES) return;
        line_run_T& note = measured.line_runs[line];
        if (measured.runs_in_line++ == 0 && column <= MAX_X_LINE)
            note = line_run_T{static_cast<int16>(column), static_cast<word>(count), static_cast<word>(pixels),
                              note.codes};
        else note = line_run_T{-1, 0, 0, note.codes};
        for (unsigned c = column; c < column + count && c < MAX_X_LINE; ++c)
            notePixel(static_cast<int>(c), static_cast<int16>(line));
    }
};

int16 columns() { return static_cast<int16>(std::min<unsigned>(measured.widest, MAX_X_LINE)); }

// The groups an image put at an x with x % 10 = phase touches: its columns
// 0 to columns - 1 lie in groups 0 to (phase + columns - 1) / 10, the most
// for phase 9.
word groupCount() {
    const unsigned used =
        columns() == 0 ? 0U : (static_cast<unsigned>(columns()) + GROUP_COLUMNS - 2) / GROUP_COLUMNS + 1;
    return static_cast<word>((used + SHAPE_LANES - 1) / SHAPE_LANES * SHAPE_LANES);
}

struct column_T {
    int16 top = VIRTUAL_LINES, bottom = 0, solid_top = 0, solid_bottom = 0;
};

// Column c of the image, empty outside it.
column_T columnOf(int c) {
    if (c < 0 || c >= columns()) return {};
    return {measured.top[c], measured.bottom[c], measured.solid_top[c], measured.solid_bottom[c]};
}

void layOutGroups(int16* at, word count, int phase) {
    int16* top = at + Egroup_top * count;
    int16* bottom = at + Egroup_bottom * count;
    int16* solid_top = at + Egroup_solid_top * count;
    int16* solid_bottom = at + Egroup_solid_bottom * count;
    for (int j = 0; j < count; ++j) {
        column_T a = columnOf(GROUP_COLUMNS * j - phase);
        int16 s = a.solid_top, e = a.solid_bottom;
        for (int c = 1; c < GROUP_COLUMNS; ++c) {
            const column_T b = columnOf(GROUP_COLUMNS * j - phase + c);
            a.top = std::min(a.top, b.top);
            a.bottom = std::max(a.bottom, b.bottom);
            s = std::max(s, b.solid_top);
            e = std::min(e, b.solid_bottom);
        }
        top[j] = a.top;
        bottom[j] = a.bottom;
        solid_top[j] = s < e ? s : int16{0};
        solid_bottom[j] = s < e ? e : int16{0};
    }
}

constexpr std::size_t headerBytes() { return (sizeof(image_shape_T) + 7) / 8 * 8; }
// The group arrays start on a cache line of their own (blocks are page
// aligned): the four arrays of a phase of an image up to 80 columns wide
// are then one line.
constexpr std::size_t CACHE_LINE = 64;
std::size_t lineBytes() {
    return (headerBytes() + measured.lines * sizeof(line_run_T) + CACHE_LINE - 1) / CACHE_LINE * CACHE_LINE -
           headerBytes();
}
std::size_t groupBytes() { return GROUP_COLUMNS * Egroup_arrays * std::size_t{groupCount()} * sizeof(int16); }

}  // namespace

std::size_t measureImageShape(const byte* bitmap_data) {
    measured_T& m = measured;
    m.image = bitmap_data;
    m.widest = 0;
    m.lines = 0;
    std::fill(std::begin(m.top), std::end(m.top), int16{VIRTUAL_LINES});
    std::fill(std::begin(m.bottom), std::end(m.bottom), int16{0});
    std::fill(std::begin(m.solid_top), std::end(m.solid_top), int16{0});
    std::fill(std::begin(m.solid_bottom), std::end(m.solid_bottom), int16{0});
    std::fill(std::begin(m.run_top), std::end(m.run_top), int16{0});
    std::fill(std::begin(m.run_bottom), std::end(m.run_bottom), int16{-1});
    shape_walk_T walk;
    walkImageStream(bitmap_data + IMAGE_LENGTH_BYTES, readLe16(bitmap_data), walk);
    return headerBytes() + lineBytes() + groupBytes();
}

image_shape_T* keepImageShape(void* memory) {
    auto* bytes = static_cast<byte*>(memory);
    auto* shape = new (bytes) image_shape_T{};
    shape->image = measured.image;
    shape->width = static_cast<word>(std::min<unsigned>(measured.widest, 0xFFFF));
    shape->columns = columns();
    shape->lines = static_cast<word>(measured.lines);
    shape->group_count = groupCount();
    auto* runs = reinterpret_cast<line_run_T*>(bytes + headerBytes());
    std::copy(measured.line_runs, measured.line_runs + measured.lines, runs);
    shape->line_runs = runs;
    shape->one_run_lines =
        std::none_of(runs, runs + measured.lines, [](const line_run_T& run) { return run.column < 0; });
    auto* groups = reinterpret_cast<int16*>(bytes + headerBytes() + lineBytes());
    shape->group_lanes = groups;
    for (int phase = 0; phase < GROUP_COLUMNS; ++phase)
        layOutGroups(groups + Egroup_arrays * phase * shape->group_count, shape->group_count, phase);
    return shape;
}

image_shape_T* newImageShape(const byte* bitmap_data) {
    void* memory = allocateBlock(measureImageShape(bitmap_data));
    return memory == nullptr ? nullptr : keepImageShape(memory);
}
