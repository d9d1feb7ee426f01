#pragma once
// Texts isotool prints that may hold bytes of its input (a layer's name, a
// parser's "last read", a character of a text grid, a file name from a
// manifest): shown so that no byte of a file can drive the terminal.
// Control characters (C0, DEL and the C1 range) and bytes that are not
// UTF-8 are written as \xHH; line breaks are kept, since isotool's own
// messages list their faults on lines of their own; every other character,
// non-ASCII letters of file names included, stands as it is.
#include <string>

namespace printable_detail {

inline bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `at` (no overlong forms,
// no surrogates, nothing past U+10FFFF), or 0.
inline std::size_t sequenceLength(const std::string& text, std::size_t at) {
    const auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte_at(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte_at(1) < low || byte_at(1) > high) return 0;
    for (std::size_t i = 2; i < length; i++) {
        if (!continuation(byte_at(i))) return 0;
    }
    return length;
}

}  // namespace printable_detail

inline std::string printableText(const std::string& text) {
    const char* const digits = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    const auto escape = [&](unsigned char c) {
        shown += "\\x";
        shown += digits[c >> 4];
        shown += digits[c & 0xF];
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n') || c == 0x7F) escape(c);
            else shown += static_cast<char>(c);
            at++;
            continue;
        }
        const std::size_t length = printable_detail::sequenceLength(text, at);
        // U+0080..U+009F, the C1 controls, are C2 80..C2 9F.
        const bool c1_control = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (length == 0 || c1_control) {
            escape(c);
            at++;
            continue;
        }
        shown.append(text, at, length);
        at += length;
    }
    return shown;
}
