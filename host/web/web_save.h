#pragma once
// Saving on the page: a file the program saves becomes a download, and the
// program's title (isoedit's "isoedit — MAP.DAT *") the page's title.
void webSaveInstall();
void webTitleChanged(const char* title);  // the host hook
