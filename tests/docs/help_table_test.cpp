// The manual pages say what the help table says, which --help and the
// window's F1 panel print: every row of a program's keys and of the
// window's own is an item of its page's KEYS section, tagged with the keys
// and opening with what they do; every row of its gamepad one of the
// Gamepads part. The pages may say more after that first sentence.
#include "host/help/help_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One tagged paragraph of a manual page, kept as plain text so that it can be compared with a row
// of the help table.
struct item_T {
    std::string section;  // the .SH or .SS heading it stands under
    std::string tag;
    std::string paragraph;
};

// The roff escapes these pages use, as they print.
std::string printed(const std::string& text) {
    // Plain characters are copied, and a backslash at the very end of the text is kept as it is.
    // For any other backslash the index moves on to the next character, which decides what is
    // printed.
    std::string out;
    for (std::size_t i = 0; i < text.size(); i++) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == '-') out += '-';
        else if (next == ' ') out += ' ';
        else if (next == 'e') out += '\\';
        else if (next == '&') continue;
        else if (next == 'f' && i + 1 < text.size()) i++;  // a font change
        else if (next == '(' && i + 2 < text.size()) {
            const std::string name = text.substr(i + 1, 2);
            i += 2;
            // A two-letter name the pages are not known to use prints as "?", so it shows up as a
            // mismatch in the comparison instead of vanishing.
            out += name == "em" ? "\u2014" : name == "dq" ? "\"" : name == "mu" ? "\u00d7" : "?";
        } else out += next;
    }
    return out;
}

// A macro's arguments, "quoted" ones whole.
std::vector<std::string> argumentsOf(const std::string& rest) {
    // Splits on blanks, but keeps the blanks inside quotes: "Page Up" x gives two arguments, Page
    // Up and x. A quote that is never closed runs to the end of the line, and an empty pair of
    // quotes gives an empty argument.
    std::vector<std::string> arguments;
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ') i++;
        if (i == rest.size()) break;
        std::string argument;
        if (rest[i] == '"') {
            for (i++; i < rest.size() && rest[i] != '"'; i++) argument += rest[i];
            i++;
        } else {
            for (; i < rest.size() && rest[i] != ' '; i++) argument += rest[i];
        }
        arguments.push_back(argument);
    }
    return arguments;
}

// Reads the page line by line, with three pieces of state: the current heading, whether an item is
// open, and whether its tag is still to come. A .TP opens an item, the next text becomes its tag,
// and later text is joined into its paragraph until another macro closes it.
std::vector<item_T> itemsOf(const std::string& page) {
    std::ifstream in(page);
    // A page that cannot be opened fails the test here, but the function goes on and returns no
    // items.
    EXPECT_TRUE(in) << page;
    std::vector<item_T> items;
    std::string section;
    bool in_item = false;
    bool tag_next = false;
    std::string line;
    const auto add = [&](const std::string& text) {
        // Text outside an item is dropped. Empty text returns before tag_next is cleared, so a
        // blank line after .TP does not use up the tag.
        if (!in_item || text.empty()) return;
        std::string& to = tag_next ? items.back().tag : items.back().paragraph;
        // Source lines are joined with a blank, as roff fills them, so a sentence broken over two
        // lines still compares equal to the table's.
        if (!to.empty() && !tag_next) to += ' ';
        to += text;
        tag_next = false;
    };
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '.') {
            add(printed(line));
            continue;
        }
        const std::size_t blank = line.find(' ');
        // The name runs from after the dot to the first blank: in ".SH KEYS" the blank is at 4 - 1
        // = 3, which leaves the two letters SH. A macro with no blank takes the whole rest of the
        // line.
        const std::string macro = line.substr(1, blank == std::string::npos ? std::string::npos : blank - 1);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        const std::vector<std::string> arguments = argumentsOf(rest);
        if (macro == "SH" || macro == "SS") {
            section = arguments.empty() ? "" : printed(arguments[0]);
            // An unquoted heading of several words arrives as several arguments and is put
            // together again with single blanks.
            for (std::size_t a = 1; a < arguments.size(); a++) section += " " + printed(arguments[a]);
            in_item = false;
        } else if (macro == "TP") {
            items.push_back({section, "", ""});
            in_item = tag_next = true;
        } else if (macro == "PP" || macro == "RS" || macro == "RE" || macro == "nf" || macro == "fi") {
            in_item = false;
        } else if (macro == "B" || macro == "I") {
            std::string text;
            for (const std::string& argument : arguments)
                text += (text.empty() ? "" : " ") + printed(argument);
            // The arguments of a single-font macro print with blanks between them, so ".B Page Up"
            // gives "Page Up". The alternating macros below join theirs directly, so ".BR F1 ,"
            // gives "F1,".
            add(text);
        } else if (macro.size() == 2 && std::string("BIR").find(macro[0]) != std::string::npos) {
            std::string text;  // alternating fonts, nothing between
            for (const std::string& argument : arguments) text += printed(argument);
            add(text);
        }
    }
    return items;
}

// The table's texts start in lower case and have no full stop, so "quit" becomes "Quit." before it
// is looked for in a page. The cast to unsigned char is needed because toupper is undefined for
// negative values.
std::string firstSentence(const char* what) {
    std::string sentence = what;
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence + ".";
}

void expectItems(const std::vector<item_T>& items, const std::string& section,
                 std::span<const key_help_T> rows, const std::string& page) {
    for (const key_help_T& row : rows) {
        SCOPED_TRACE(page + ", " + section + ": " + row.keys);
        const item_T* found = nullptr;
        for (const item_T& item : items) {
            // Both the heading and the tag must match exactly. If two items share them, the later
            // one is used.
            if (item.section == section && item.tag == row.keys) found = &item;
        }
        // A failed ASSERT leaves this helper only: the other rows of this call go unchecked, while
        // the calling test carries on with its next section.
        ASSERT_NE(found, nullptr) << "no item tagged '" << row.keys << "'";
        const std::string sentence = firstSentence(row.what);
        // Comparing only as many characters as the sentence has lets the page say more afterwards.
        // A paragraph that is too short gives a shorter string and fails.
        EXPECT_EQ(found->paragraph.substr(0, sentence.size()), sentence);
    }
}

TEST(HelpTable, TheManualPagesSayWhatTheTableSays) {
    for (const program_help_T* program : {&ISOVIEW_HELP, &ISOEDIT_HELP}) {
        const std::string page = std::string(MAN_DIR) + "/" + program->name + ".6";
        const std::vector<item_T> items = itemsOf(page);
        expectItems(items, "KEYS", program->keys, page);
        expectItems(items, "KEYS", WINDOW_KEYS, page);
        expectItems(items, "Gamepads", program->pad, page);
    }
}

// The window's panel names the screenshot key the settings chose; every
// other row, and what the key does, is the table's.
TEST(HelpTable, TheWindowsKeysNameTheChosenScreenshotKey) {
    for (const char* chosen : {"Print Screen", "Ctrl+F12", "P"}) {
        SCOPED_TRACE(chosen);
        const auto rows = windowKeysNaming(chosen);
        ASSERT_EQ(rows.size(), WINDOW_KEYS.size());
        int named = 0;
        for (std::size_t i = 0; i < rows.size(); i++) {
            // Rows are compared by position, so the order of the table must be kept as well as its
            // texts.
            EXPECT_STREQ(rows[i].what, WINDOW_KEYS[i].what);
            if (std::string(WINDOW_KEYS[i].keys) == "Print Screen") {
                EXPECT_STREQ(rows[i].keys, chosen);
                named++;
            } else {
                EXPECT_STREQ(rows[i].keys, WINDOW_KEYS[i].keys);
            }
        }
        // Exactly one row of the table may carry the default key name; with none, the chosen key
        // would never be shown.
        EXPECT_EQ(named, 1);
        const auto sections = windowHelp(ISOEDIT_HELP, rows);
        // Comparing the addresses shows that the second section views the caller's rows instead of
        // a copy, so those rows must outlive the sections.
        EXPECT_EQ(sections[1].rows.data(), rows.data());
    }
}

TEST(HelpTable, UsageHasEveryRowOnceWithItsKeysInAColumn) {
    for (const program_help_T* program : {&ISOVIEW_HELP, &ISOEDIT_HELP}) {
        SCOPED_TRACE(program->name);
        const std::string text = usageKeysText(*program);
        for (const help_section_T& section : windowHelp(*program)) {
            EXPECT_NE(text.find(std::string(section.heading) + ":\n"), std::string::npos) << section.heading;
            for (const key_help_T& row : section.rows) {
                // The line end and two blanks tie the keys to the start of a row, so a mention of
                // the same keys inside a description does not count.
                const std::string start = std::string("\n  ") + row.keys;
                EXPECT_NE(text.find(start), std::string::npos) << row.keys;
            }
        }
        std::size_t line_start = 0;
        while (line_start < text.size()) {
            const std::size_t end = text.find('\n', line_start);
            ASSERT_NE(end, std::string::npos) << "the text ends with a line end";
            // The length leaves out the line end, so a line may fill 79 columns and still fit an
            // 80-column terminal without wrapping.
            EXPECT_LE(end - line_start, 79U) << text.substr(line_start, end - line_start);
            line_start = end + 1;
        }
    }
}

}  // namespace
