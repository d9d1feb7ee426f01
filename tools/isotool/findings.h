#pragma once
// What a look at a data file found, in words a person can act on.
#include <string>
#include <vector>

enum severity_T { SEVERITY_WARNING, SEVERITY_ERROR };

struct finding_T {
    severity_T severity;
    std::string text;
};

struct findings_T {
    std::vector<finding_T> list;
    void error(const std::string& text) { list.push_back({SEVERITY_ERROR, text}); }
    void warning(const std::string& text) { list.push_back({SEVERITY_WARNING, text}); }
    int errors() const;
    int warnings() const;
    std::string firstError() const;
};
