#include "graphics/image_shape.h"

#include "graphics/image_lines.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr int CACHE_SLOTS = 64;
constexpr int CACHE_FILL_LIMIT = 48;  // beyond this the table is emptied, so probes stay short

struct cache_entry_T {
    const byte* image = nullptr;
    unsigned batch = 0;
    std::unique_ptr<image_shape_T> shape;
};

cache_entry_T cache[CACHE_SLOTS];
int cache_fill = 0;

// Running vertical runs of written pixels while a shape is measured.
struct column_run_T {
    int16 start = 0;
    int16 end = -1;  // line after the run's last pixel; -1 before the first
};

void notePixel(image_shape_T& shape, column_run_T& run, int c, int16 row) {
    if (shape.top[c] > row) shape.top[c] = row;
    shape.bottom[c] = static_cast<int16>(row + 1);
    if (run.end != row) run.start = row;
    run.end = static_cast<int16>(row + 1);
    if (run.end - run.start > shape.solid_bottom[c] - shape.solid_top[c]) {
        shape.solid_top[c] = run.start;
        shape.solid_bottom[c] = run.end;
    }
}

// Walks the stream as the decoder does, for the lines a frame can show.
void measure(image_shape_T& shape, const byte* stream) {
    std::vector<column_run_T> runs(MAX_X_LINE);
    const byte* at = stream;
    unsigned widest = 0;
    for (int row = 0;; ++row) {
        const auto codes = static_cast<word>(at - stream);
        unsigned column = 0;
        line_run_T line_run{0, 0, 0, codes};
        for (bool skip_turn = true;; skip_turn = !skip_turn) {
            const byte code = *at++;
            if (code == END_OF_LINE) break;
            if (!skip_turn && code != 0) {
                const bool first_run = line_run.length == 0 && line_run.column == 0;
                line_run =
                    first_run && column <= MAX_X_LINE
                        ? line_run_T{static_cast<int16>(column), code, static_cast<word>(at - stream), codes}
                        : line_run_T{-1, 0, 0, codes};
            }
            if (!skip_turn) {
                for (unsigned c = column; c < column + code && c < MAX_X_LINE && row < VIRTUAL_LINES; ++c)
                    notePixel(shape, runs[c], static_cast<int>(c), static_cast<int16>(row));
                at += code;
                if (code != 0) widest = std::max(widest, column + code);
            }
            column += code;
        }
        if (row < VIRTUAL_LINES) shape.line_runs.push_back(line_run);
        if (*at == END_OF_LINE) break;
    }
    shape.block.resize(static_cast<std::size_t>(at + 1 - stream) + 2);
    shape.width = static_cast<word>(std::min<unsigned>(widest, 0xFFFF));
}

// Column c of the image, empty outside it (c < 0 or c >= 640).
struct column_T {
    int16 top = VIRTUAL_LINES, bottom = 0, solid_top = 0, solid_bottom = 0;
};

column_T columnOf(const image_shape_T& shape, int c) {
    if (c < 0 || c >= MAX_X_LINE) return {};
    const auto at = static_cast<std::size_t>(c);
    return {shape.top[at], shape.bottom[at], shape.solid_top[at], shape.solid_bottom[at]};
}

void pairColumns(image_shape_T& shape, int phase) {
    column_pairs_T& pairs = shape.pairs[phase];
    const std::size_t padded = SCREEN_PAIRS + 1 + SHAPE_LANES;
    pairs.top.assign(padded, VIRTUAL_LINES);
    pairs.bottom.assign(padded, 0);
    pairs.solid_top.assign(padded, 0);
    pairs.solid_bottom.assign(padded, 0);
    for (std::size_t j = 0; j <= SCREEN_PAIRS; ++j) {
        const int c = 2 * static_cast<int>(j) - phase;
        const column_T a = columnOf(shape, c);
        const column_T b = columnOf(shape, c + 1);
        pairs.top[j] = std::min(a.top, b.top);
        pairs.bottom[j] = std::max(a.bottom, b.bottom);
        const int16 s = std::max(a.solid_top, b.solid_top);
        const int16 e = std::min(a.solid_bottom, b.solid_bottom);
        if (s < e) {
            pairs.solid_top[j] = s;
            pairs.solid_bottom[j] = e;
        }
    }
}

std::unique_ptr<image_shape_T> measureImage(const byte* bitmap_data) {
    auto shape = std::make_unique<image_shape_T>();
    const std::size_t padded = MAX_X_LINE + SHAPE_LANES;
    shape->top.assign(padded, VIRTUAL_LINES);
    shape->bottom.assign(padded, 0);
    shape->solid_top.assign(padded, 0);
    shape->solid_bottom.assign(padded, 0);
    measure(*shape, bitmap_data + 2);
    std::memcpy(shape->block.data(), bitmap_data, shape->block.size());
    shape->columns = std::min<int>(shape->width, MAX_X_LINE);
    pairColumns(*shape, 0);
    pairColumns(*shape, 1);
    return shape;
}

bool unchanged(const image_shape_T& shape, const byte* bitmap_data) {
    return std::memcmp(shape.block.data(), bitmap_data, 2) == 0 &&
           std::memcmp(shape.block.data(), bitmap_data, shape.block.size()) == 0;
}

cache_entry_T& slotFor(const byte* image) {
    const auto key = reinterpret_cast<std::uintptr_t>(image);
    unsigned slot = static_cast<unsigned>((key >> 4) ^ (key >> 12)) % CACHE_SLOTS;
    while (cache[slot].image != nullptr && cache[slot].image != image) slot = (slot + 1) % CACHE_SLOTS;
    return cache[slot];
}

}  // namespace

const image_shape_T* imageShape(const byte* bitmap_data, unsigned batch) {
    cache_entry_T* entry = &slotFor(bitmap_data);
    if (entry->image == nullptr) {
        if (cache_fill == CACHE_FILL_LIMIT) return nullptr;
        ++cache_fill;
        entry->image = bitmap_data;
        entry->shape = measureImage(bitmap_data);
    } else if (entry->batch != batch && !unchanged(*entry->shape, bitmap_data)) {
        entry->shape = measureImage(bitmap_data);
    }
    entry->batch = batch;
    return entry->shape.get();
}

void forgetImageShapes() {
    for (cache_entry_T& entry : cache) entry = cache_entry_T{};
    cache_fill = 0;
}
