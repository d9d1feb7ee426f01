#pragma once
// Recording a run (--record FILE). The recorder sits over the hooks, the
// clock and the exit that the host installed, and changes nothing of what
// they do: at every keystroke check it counts the pass and takes the
// checkpoints, after every keystroke read it notes the keystroke with its
// pass, it notes the clock's first reading, and at the exit it writes the
// end. Each record goes at once into FILE.partial, so a run that never
// ends (a crash, a lost display) keeps there what was recorded; at the
// exit the whole recording replaces FILE in one step (the PC's
// saveFileAtomically) and FILE.partial goes. Nothing is written unless a
// recording was asked for.
#include "host/replay/recording.h"

#include <string>

// Starts recording into `path`, after the host installed its hooks and
// before the program starts. `header` gives the program, its version, the
// data files' prints and the checkpoint interval; the recorder fills in the
// start clock. False, with `reason`, when FILE.partial cannot be made or
// `path` is anything but a regular file or nothing.
bool startRecording(const std::string& path, const recording_header_T& header, std::string& reason);

// Tests: the recording stops as at a crash (FILE.partial stays, FILE is
// not written) and the recorder's hooks come out again.
void abandonRecording();
