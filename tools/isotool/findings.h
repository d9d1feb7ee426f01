#pragma once
// What a look at a data file found, in words a person can act on.
#include <string>
#include <vector>

enum severity_T { Eseverity_warning, Eseverity_error };

struct finding_T {
    severity_T severity;
    std::string text;
};

struct findings_T {
    std::vector<finding_T> list;
    void error(const std::string& text) { list.push_back({Eseverity_error, text}); }
    void warning(const std::string& text) { list.push_back({Eseverity_warning, text}); }
    int errors() const;
    int warnings() const;
    std::string firstError() const;
};
