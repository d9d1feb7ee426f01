// The help table as --help prints it: keys in a column two blanks in, what
// they do beside them, wrapped at word boundaries.
#include "host/help/help_table.h"

#include <algorithm>
#include <cstring>

namespace {

// Lays out the help sections in two rounds: the first measures the keys to place the text column,
// the second writes the rows. Each row puts its keys down, padded to that column, and
// appendWrapped continues from there.
constexpr std::size_t INDENT = 2;
constexpr std::size_t WIDEST_COLUMN = 21;  // keys longer than this stand on a line of their own
constexpr std::size_t LINE_WIDTH = 79;

// Expects the caller to have filled the first line up to the column, so only later lines are
// indented here. An empty text writes nothing, not even a line end.
void appendWrapped(std::string& text, const char* what, std::size_t column) {
    const std::size_t width = LINE_WIDTH - column;
    std::string rest = what;
    bool first = true;
    while (!rest.empty()) {
        std::size_t cut = rest.size();
        if (cut > width) {
            // The search includes the position just past the width, so a word that ends exactly at
            // the edge still fits.
            cut = rest.rfind(' ', width);
            // With no blank to break at, a long word is cut at the width.
            if (cut == std::string::npos || cut == 0) cut = width;
        }
        if (!first) text.append(column, ' ');
        text += rest.substr(0, cut) + "\n";
        // Drops the blank at the break, so the next line starts with a word.
        rest = rest.substr(std::min(rest.size(), cut + (cut < rest.size() && rest[cut] == ' ' ? 1 : 0)));
        first = false;
    }
}

}  // namespace

std::string usageKeysText(const program_help_T& program) {
    const auto sections = windowHelp(program);
    std::size_t widest = 0;
    for (const help_section_T& section : sections) {
        for (const key_help_T& row : section.rows) {
            const std::size_t length = std::strlen(row.keys);
            // Overlong keys are not counted, or one of them would push every row's text to the
            // right.
            if (length <= WIDEST_COLUMN) widest = std::max(widest, length);
        }
    }
    // With a widest key of 20 characters the column is 24, which leaves 55 for the text.
    const std::size_t column = INDENT + widest + 2;
    std::string text;
    for (const help_section_T& section : sections) {
        if (!text.empty()) text += "\n";
        text += std::string(section.heading) + ":\n";
        for (const key_help_T& row : section.rows) {
            std::string line = std::string(INDENT, ' ') + row.keys;
            // At least one blank must remain before the text. At column 24, keys of 21 characters
            // still fit; 22 go on their own line.
            if (line.size() + 1 > column) {
                text += line + "\n";
                line.clear();
            }
            line.resize(column, ' ');
            text += line;
            appendWrapped(text, row.what, column);
        }
    }
    return text;
}
