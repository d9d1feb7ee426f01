#pragma once
// Saving on the page: a file the program saves becomes a download, and the
// program's title (isoedit's "isoedit — MAP.DAT *") the page's title, with
// whether it marks unsaved work (titleMarksUnsaved).
void webSaveInstall();
void webTitleChanged(const char* title);  // the host hook
