#pragma once
// The folder a program of the page starts in. Before the program starts,
// the page writes the shipped world (fetched once for both programs) under
// /world/shipped and the files a user opened or kept under /world/own.
// Each of _TAMO.DAT and MAP.DAT comes from the user when they gave it, else
// from the shipped world; a file /world/own/no-map leaves MAP.DAT out, so that isoedit makes
// up a world (and isoview ends, as it does without one).
void enterWorldFolder();
