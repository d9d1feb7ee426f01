/*
 * Counts the errors and warnings in a list of findings and picks out the first error's text, or an
 * empty string when there is none.
 */
#include "tools/isotool/findings.h"

#include <algorithm>

int findings_T::errors() const {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const finding_T& f) { return f.severity == Eseverity_error; }));
}

int findings_T::warnings() const { return static_cast<int>(list.size()) - errors(); }

std::string findings_T::firstError() const {
    for (const finding_T& f : list) {
        if (f.severity == Eseverity_error) return f.text;
    }
    return {};
}
