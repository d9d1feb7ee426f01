/*
 * Breaks art files into numbered lines, words and range-checked numbers for the readers of the
 * single formats. A reader usually loads the file once, then passes each line through stripComment
 * and splitWords and its number words through parseNumber. The line travels along with its text so
 * that artFault can put path and line number before the message; artFault does not return, so code
 * after a failed check may rely on the check.
 */
#include "tools/isotool/art/art_text.h"

#include "tools/isotool/files.h"
#include "tools/isotool/tool.h"

#include <cctype>
#include <sstream>

art_file_T readArtFile(const std::string& path) {
    std::istringstream in(readTextFile(path));
    art_file_T file{path, {}};
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // getline splits at the line feed only. A carriage return left here would make a
        // 100-character grid row 101 long.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Blank and comment lines are kept too, so the numbers match what an editor shows.
        file.lines.push_back({++number, text});
    }
    return file;
}

std::string stripComment(const std::string& text) {
    // Without a '#', find gives npos and substr takes the whole line. A '#' cuts wherever it
    // stands, even inside a word.
    const std::string code = text.substr(0, text.find('#'));
    const auto first = code.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = code.find_last_not_of(" \t");
    return code.substr(first, last - first + 1);
}

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string item; in >> item;) words.push_back(item);
    return words;
}

int parseNumber(const art_file_T& file, const text_line_T& line, const std::string& text, int low, int high) {
    // Six digits at most keep std::stoi within range. A sign is no digit, so "-1" is refused here,
    // while "007" passes as 7.
    bool digits = !text.empty() && text.size() <= 6;
    // std::isdigit is undefined for negative values, which a plain char can hold for non-ASCII
    // text.
    for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) artFault(file, line, "'" + text + "' is not a number");
    const int value = std::stoi(text);
    if (value < low || value > high)
        artFault(file, line, text + " lies outside " + std::to_string(low) + ".." + std::to_string(high));
    return value;
}

void artFault(const art_file_T& file, const text_line_T& line, const std::string& message) {
    failData(file.path + ":" + std::to_string(line.number) + ": " + message);
}

void artFault(const std::string& path, const std::string& message) { failData(path + ": " + message); }
