#pragma once
// The question a host asks when Escape or closing the window would end a
// run that holds unsaved work (the title's mark, pc/pc.h), in the words
// every host uses.
#include <string>

// The work a title names ("MAP.DAT" of "isoedit — MAP.DAT *").
std::string unsavedWork(const char* title);

// "Unsaved changes to MAP.DAT — F2 saves · Escape again quits without
// saving", naming the work the title names ("isoedit — MAP.DAT *").
std::string unsavedQuestion(const char* title);

// How long a second Escape has to end the run once the question is asked.
constexpr int UNSAVED_QUESTION_SECONDS = 5;
