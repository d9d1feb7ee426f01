/*
 * Cuts the name of the work out of a window title and builds the question around it.
 */
#include "host/help/unsaved_question.h"

#include "pc/pc.h"

#include <cstring>

namespace {

// A title reads "program — work", then the mark while the work is unsaved.
constexpr const char* WORK_AFTER = " \u2014 ";

}  // namespace

std::string unsavedWork(const char* title) {
    std::string work = title;
    const std::size_t dash = work.find(WORK_AFTER);
    // A title without the dash is kept whole as the name.
    if (dash != std::string::npos) work = work.substr(dash + std::strlen(WORK_AFTER));
    const std::size_t mark = std::strlen(UNSAVED_MARK);
    // The size test comes first, so the subtraction cannot wrap round on a name shorter than the
    // mark.
    if (work.size() >= mark && work.compare(work.size() - mark, mark, UNSAVED_MARK) == 0)
        work.resize(work.size() - mark);
    return work;
}

std::string unsavedQuestion(const char* title) {
    return "Unsaved changes to " + unsavedWork(title) +
           " \u2014 F2 saves \u00b7 Escape again quits without saving";
}
