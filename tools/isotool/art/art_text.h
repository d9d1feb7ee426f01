#pragma once
// Reading the art sources: plain text, one statement a line, '#' starts a
// comment. Every fault names the file and line so a broken edit is found at
// once; it ends the command like any other (failData, status 1).
#include <string>
#include <vector>

struct text_line_T {
    int number;        // 1-based line number in the file
    std::string text;  // the line without its line end
};

struct art_file_T {
    std::string path;
    std::vector<text_line_T> lines;
};

// Reads a whole file (failData when it cannot be read).
art_file_T readArtFile(const std::string& path);

// The line with any comment and surrounding blanks removed.
std::string stripComment(const std::string& text);
std::vector<std::string> splitWords(const std::string& text);
// A whole decimal number within [low, high], or throws for that line.
int parseNumber(const art_file_T& file, const text_line_T& line, const std::string& word, int low, int high);

[[noreturn]] void artFault(const art_file_T& file, const text_line_T& line, const std::string& message);
[[noreturn]] void artFault(const std::string& path, const std::string& message);
