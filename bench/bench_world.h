#pragma once
// The worlds the frame benchmark draws: the shipped world started the way
// each driver starts it, with the main character placed for a scene.
#include "base/types.h"
#include "platform/program.h"

struct view_choice_T {
    const char* name;
    const program_T* program;
    word inset;  // VIEW_INSET (editor only)
};

enum scene_T { SCENE_START, SCENE_CORNER, SCENE_HILLS };

extern const view_choice_T VIEWS[3];  // isoview, isoedit inset 0, isoedit inset 4
const char* sceneName(scene_T scene);

// Powers on the scripted PC, starts the program's engine as its driver does
// (shipped data from the current directory), then places the main character.
void setUpWorld(const view_choice_T& view, scene_T scene);
// Every cell of the map at this height (the growth maps).
void levelMap(byte height);
// Literal pixels that the frame's images put into the off-screen image,
// covered ones included.
long framePixels();
// putImage calls of the frame that draw (or queue) an image: tile copies
// and persons whose first line lies on lines 0 to 447.
long frameImageCalls();
