#include "graphics/image.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr byte END_OF_LINE = 0xFF;

std::string at(const char* what, unsigned position) {
    return std::string(what) + " at byte " + std::to_string(position);
}

}  // namespace

// Walks the stream exactly as putImage does, but with every step bounded by
// `length`, so that putImage itself needs no bounds at all. The width is the
// rightmost column a literal run writes, plus one: skips that no literal
// follows draw nothing and do not widen the image.
std::string checkImageStream(const byte* stream, word length, word* width) {
    std::uint32_t widest = 0;
    std::uint32_t column = 0;
    bool skip_turn = true;
    unsigned position = 0;
    for (;;) {
        if (position >= length) return at("the stream ends without its end mark", position);
        const unsigned code_position = position;
        const byte code = stream[position++];
        if (code == END_OF_LINE) {
            if (position >= length) return at("the stream ends without its end mark", position);
            if (stream[position] == END_OF_LINE) break;
            column = 0;
            skip_turn = true;
            continue;
        }
        if (!skip_turn && code != 0) {
            if (position + code > length)
                return at("literal run", code_position) + " runs past the stream's end";
            position += code;
            widest = std::max(widest, column + code);
        }
        column += code;
        skip_turn = !skip_turn;
    }
    if (width != nullptr) *width = static_cast<word>(std::min<std::uint32_t>(widest, IMAGE_WIDTH_UNKNOWN));
    return {};
}
