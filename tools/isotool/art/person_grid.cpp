/*
 * Turns a person's text source into eight pictures of palette indices. One reader walks the lines
 * with a single cursor: the outer loop takes a statement, and the legend and image readers take
 * what follows up to and including their "end", so the loop resumes at the next statement. Images
 * look characters up in the legend gathered so far, so a legend must come before the images that
 * use it. Whether all eight pictures are there is checked once the lines run out. The code counts
 * on artFault not returning.
 */
#include "tools/isotool/art/person_grid.h"

#include "tools/isotool/art/art_text.h"

#include <map>

namespace {

// Keeps a reference to the source, so the art_file_T must outlive the reader.
struct grid_reader_T {
    explicit grid_reader_T(const art_file_T& source) : file(source) {}

    const art_file_T& file;
    person_art_T art;
    std::map<char, int> legend;
    std::array<bool, PERSON_IMAGES> seen{};
    std::size_t next = 0;

    const text_line_T* take() { return next < file.lines.size() ? &file.lines[next++] : nullptr; }

    void readLegend() {
        while (const text_line_T* line = take()) {
            const auto words = splitWords(stripComment(line->text));
            if (words.empty()) continue;
            if (words[0] == "end") return;
            if (words.size() != 2 || words[0].size() != 1 || words[0] == ".")
                artFault(file, *line, "a legend entry is: <char other than '.'> <palette index>");
            // A character listed again takes the later index, and a second legend block adds to
            // the same map.
            legend[words[0][0]] = parseNumber(file, *line, words[1], 0, 255);
        }
        artFault(file.path, "the legend has no 'end'");
    }

    picture_T readPicture(const text_line_T& start) {
        picture_T picture;
        while (const text_line_T* line = take()) {
            // Only this test drops the comment; the width and the pixels come from the raw line.
            if (stripComment(line->text) == "end") return picture;
            if (static_cast<int>(line->text.size()) > PERSON_MAX_COLUMNS)
                artFault(file, *line, "wider than " + std::to_string(PERSON_MAX_COLUMNS) + " columns");
            std::vector<int> row;
            for (char c : line->text) {
                if (c == '.' || c == ' ') {
                    row.push_back(TRANSPARENT);
                    continue;
                }
                const auto found = legend.find(c);
                if (found == legend.end())
                    artFault(file, *line, std::string("'") + c + "' is not in the legend");
                row.push_back(found->second);
            }
            picture.push_back(row);
        }
        artFault(file, start, "the image has no 'end'");
    }

    void readImage(const text_line_T& line, const std::vector<std::string>& words) {
        if (words.size() != 5 || words[1] != "facing" || words[3] != "frame")
            artFault(file, line, "an image starts: image facing <0..3> frame <0..1>");
        // Frame 1 facing 2 gives 1 * 4 + 2 = 6, the order person_art_T::images keeps.
        const int index =
            parseNumber(file, line, words[4], 0, 1) * 4 + parseNumber(file, line, words[2], 0, 3);
        if (seen[index]) artFault(file, line, "this image is drawn twice");
        seen[index] = true;
        art.images[index] = readPicture(line);
        if (static_cast<int>(art.images[index].size()) > PERSON_MAX_LINES)
            artFault(file, line, "the image is higher than " + std::to_string(PERSON_MAX_LINES) + " lines");
    }

    void readStatement(const text_line_T& line) {
        const auto words = splitWords(stripComment(line.text));
        if (words.empty()) return;
        if (words[0] == "person" && words.size() == 3) {
            art.number = parseNumber(file, line, words[1], 1, 3);
            art.name = words[2];
        } else if (words[0] == "legend" && words.size() == 1) {
            readLegend();
        } else if (words[0] == "image") {
            readImage(line, words);
        } else {
            artFault(file, line, "expected person, legend or image");
        }
    }
};

}  // namespace

person_art_T readPersonGrid(const std::string& path) {
    const art_file_T file = readArtFile(path);
    grid_reader_T reader(file);
    while (const text_line_T* line = reader.take()) reader.readStatement(*line);
    // Accepted numbers start at 1, so 0 can only mean that no person line was read.
    if (reader.art.number == 0) artFault(path, "no 'person <number> <name>' line");
    // The message undoes the index: i = 5 is named as facing 1 frame 1.
    for (int i = 0; i < PERSON_IMAGES; ++i)
        if (!reader.seen[i])
            artFault(path, "image facing " + std::to_string(i % 4) + " frame " + std::to_string(i / 4) +
                               " is missing");
    return reader.art;
}
