/*
 * Writes and reads the text list that ties picture files to the palette and the records of the
 * graphic data file. Writing puts the palette entry first and then the images in their order.
 * Reading goes line by line, skips blank and comment lines and splits the others into fields; the
 * position of an entry decides whether it is the palette or a record. A malformed line ends the
 * reading with a message naming path and line, while too few entries are noticed only after the
 * last line.
 */
#include "tools/isotool/manifest.h"

#include "tools/isotool/files.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/tool.h"

#include <cstdio>
#include <sstream>

// These constants are visible to other files only because manifest.h declares them extern; a const
// at namespace scope is otherwise private to its file.
const char* const MANIFEST_NAME = "manifest.txt";
const char* const FORM_PALETTE = "palette";
const char* const FORM_INDEXED = "indexed";
const char* const FORM_INDEX_GREY = "index-grey";

namespace {

// The padding only lines the columns up for readers, since parseLine splits at whitespace of any
// length.
std::string line(const manifest_entry_T& entry) {
    char text[160];
    std::snprintf(text, sizeof text, "%-16s %5d %6d   %s", entry.file.c_str(), entry.width, entry.height,
                  entry.form.c_str());
    std::string out = text;
    // The list goes straight into the string, as 256 indices would not fit in the buffer; {12,
    // 149} becomes "   keep 12 149".
    if (!entry.keep.empty()) out += "   keep";
    for (int index : entry.keep) out += " " + std::to_string(index);
    return out + "\n";
}

// Carries on in the stream where parseLine stopped. A line may end after the form, and "keep"
// without numbers leaves the list empty.
void readKeep(std::istringstream& fields, manifest_entry_T& entry, const std::string& where) {
    std::string word;
    if (!(fields >> word)) return;
    if (word != "keep")
        failData(where + ": after the form only \"keep\" and palette indices may follow, not \"" + word +
                 "\"");
    while (fields >> word) {
        // At most three digits keep stoi from overflowing. A sign is no digit, so "-1" fails here,
        // while "300" passes and fails the range test.
        const bool digits =
            !word.empty() && word.size() <= 3 && word.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(word) > 255)
            failData(where + ": \"" + word + "\" is no palette index (0 to 255)");
        entry.keep.push_back(std::stoi(word));
    }
}

manifest_entry_T parseLine(const std::string& text, const std::string& where) {
    std::istringstream fields(text);
    manifest_entry_T entry;
    // A file name cannot contain a space: "my tile.png 60 51 indexed" would give the name "my" and
    // then fail on "tile.png" as the width.
    if (!(fields >> entry.file >> entry.width >> entry.height >> entry.form)) {
        failData(where + ": expected four fields, a file name, width, height and form, but found \"" + text +
                 "\"");
    }
    readKeep(fields, entry, where);
    if (entry.file.find('/') != std::string::npos)
        failData(where + ": " + entry.file + " is not a plain file name");
    return entry;
}

void expectForm(const manifest_entry_T& entry, const std::string& where, bool palette) {
    const bool fits =
        palette ? entry.form == FORM_PALETTE : (entry.form == FORM_INDEXED || entry.form == FORM_INDEX_GREY);
    if (fits) return;
    failData(where + ": the form of " + entry.file + " is \"" + entry.form + "\", expected " +
             (palette ? std::string("\"palette\" on the first line")
                      : std::string("\"indexed\" or \"index-grey\"")));
}

}  // namespace

std::string manifestText(const manifest_T& manifest, const std::string& source) {
    std::string text = "# isotool export of " + source +
                       ": one line per record, in file order.\n"
                       "# Import reads the files named here; width and height say what was exported.\n"
                       "# file          width height   form   [keep: indices whose colour others share]\n";
    text += line(manifest.palette);
    for (const auto& entry : manifest.images) text += line(entry);
    return text;
}

manifest_T readManifest(const std::string& folder) {
    const std::string path = joinPath(folder, MANIFEST_NAME);
    return parseManifest(readTextFile(path), path);
}

manifest_T parseManifest(const std::string& text_of_file, const std::string& path) {
    std::istringstream lines(text_of_file);
    manifest_T manifest;
    std::string text;
    // Counts comment and blank lines too, so messages give the line an editor shows; `entries`
    // counts only lines that hold an entry.
    int number = 0;
    int entries = 0;
    while (std::getline(lines, text)) {
        number++;
        // getline leaves the carriage return of a file saved with CRLF line ends.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos || text[text.find_first_not_of(" \t")] == '#')
            continue;
        const std::string where = path + " line " + std::to_string(number);
        const manifest_entry_T entry = parseLine(text, where);
        expectForm(entry, where, entries == 0);
        // Entry 0 is the palette and entries 1 to 48 are the records; one more fails at its own
        // line.
        if (entries == 0) manifest.palette = entry;
        else if (entries <= GRAPHIC_RECORDS) manifest.images.push_back(entry);
        else failData(where + ": more than the palette and " + std::to_string(GRAPHIC_RECORDS) + " records");
        entries++;
    }
    // A surplus has already failed in the loop, so this catches too few entries, down to 0 for an
    // empty file.
    if (entries != GRAPHIC_RECORDS + 1) {
        failData(path + " names " + std::to_string(entries) + " files; it needs the palette and " +
                 std::to_string(GRAPHIC_RECORDS) + " records (24 tile images, 24 person images)");
    }
    return manifest;
}
