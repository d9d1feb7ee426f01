/*
 * Gathers warnings and errors in the order they are added, so the first error is the earliest one
 * met. The counts are worked out from the list on each call and cannot drift from it.
 */
#pragma once
// What a look at a data file found, in words a person can act on.
#include <algorithm>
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
    int errors() const {
        return static_cast<int>(std::count_if(
            list.begin(), list.end(), [](const finding_T& f) { return f.severity == Eseverity_error; }));
    }
    // Severity has two values, so five findings with two errors leave three warnings.
    int warnings() const { return static_cast<int>(list.size()) - errors(); }
    std::string firstError() const {
        for (const finding_T& f : list) {
            if (f.severity == Eseverity_error) return f.text;
        }
        return {};
    }
};
