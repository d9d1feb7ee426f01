#pragma once
// The folder a program of the page starts in. The shipped world is built
// into the module under /world/shipped; the page writes the files a user
// opened under /world/own before the program starts. Each of _TAMO.DAT and
// MAP.DAT comes from the user when they gave it, else from the shipped
// world; a file /world/own/no-map leaves MAP.DAT out, so that isoedit makes
// up a world (and isoview ends, as it does without one).
void enterWorldFolder();
