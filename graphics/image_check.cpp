#include "graphics/image.h"
#include "graphics/image_format.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The width is the rightmost column a literal run writes, plus one: skips
// that no literal follows draw nothing and do not widen the image.
struct widest_line_T {
    std::uint32_t widest = 0;
    void line(unsigned, unsigned) {}
    void run(unsigned, unsigned column, unsigned, unsigned count) {
        widest = std::max<std::uint32_t>(widest, column + count);
    }
};

std::string at(const char* what, unsigned position) {
    return std::string(what) + " at byte " + std::to_string(position);
}

}  // namespace

// Bounded by `length` at every step, so that putImage itself needs no
// bounds at all.
std::string checkImageStreamColumns(const byte* stream, word length, std::uint32_t* columns) {
    widest_line_T measure;
    const stream_walk_T walk = walkImageStream(stream, length, measure);
    switch (walk.end) {
    case Estream_end_mark: break;
    case Estream_no_end_mark: return at("the stream ends without its end mark", walk.position);
    case Estream_run_past_end: return at("literal run", walk.position) + " runs past the stream's end";
    }
    if (columns != nullptr) *columns = measure.widest;
    return {};
}

std::string checkImageStream(const byte* stream, word length, word* width) {
    std::uint32_t columns = 0;
    std::string fault = checkImageStreamColumns(stream, length, &columns);
    if (width != nullptr && fault.empty())
        *width = static_cast<word>(std::min<std::uint32_t>(columns, IMAGE_WIDTH_UNKNOWN));
    return fault;
}
