#pragma once
// The window host of the two programs: the emulated PC's mode 0x101 shown in
// an SDL2 window through its colour table, and the real keyboard typed into
// its BIOS type-ahead buffer; over the picture, what the program tells the
// user and, on F1, the help.
//
// Two threads. The window may not slow the engine's loop, so the engine's
// thread does not wait for the window's once the window is open, but for
// the two things the settings ask for (below).
//
// All of SDL (video start-up, the window, the renderer, the texture upload,
// the present and the event queue) runs on a thread of its own that the
// host starts at the first switch to mode 0x101 (sdl_window_thread.cpp);
// on X11 SDL's video and event calls belong to the thread that started
// video. The engine's thread keeps the PC to itself and, in its keystroke
// check (sdl_host.cpp), only:
//
// - reads a flag for keys waiting; when set, moves the keys that the
//   window's thread queued (a 64-entry ring under a mutex, taken with
//   `try_lock`) into the BIOS buffer with `pushKeystroke`
//   (sdl_key_queue.cpp);
// - reads the steady clock and compares, returning at once until the next
//   tick (every 4 ms, to look at a close, a lost display or Ctrl+C, which
//   type Escape) or the next frame (at the display's rate, about 16.7 ms);
// - at a frame, copies the 307,200 bytes of video memory, and the 768
//   bytes of the colour table when its version changed, into the frame
//   slot (sdl_frame_slot.cpp) under a mutex that it only tries: when the
//   window's thread holds it (for its own copy out, some tens of µs) the
//   frame goes at the next check. It then wakes the window's thread.
//
// Those two things: while nobody can see the window (minimized, hidden,
// wholly covered) the engine's thread sleeps at the next tick with the
// PC's clock stopped (sdl_unseen.cpp); with vsync it hands over every
// frame it flips and waits until the window's thread takes it, at most
// once a display frame, drawing the next while that one is presented
// (sdl_vsync.cpp).
//
// The window's thread waits for a frame or at most 4 ms, takes events,
// copies the slot out, and converts and presents only when the picture
// differs from the one shown (or the window was shown, uncovered or
// resized); what it draws over the picture (sdl_overlay.cpp) it draws
// there, after the copy, so the frame slot never holds it. Messages and
// the status line come to it from the engine's thread under a lock.
//
// Opening the window is start-up, so the first 0x101 mode set waits for
// the thread's answer; when no window can open the program still ends
// through `processExit(1)` with its one stderr line. "No window" includes
// no display: SDL would fall back to its `offscreen` driver and run the
// loop unseen at full speed for ever, so the host tries SDL's drivers
// itself and leaves out the ones that show nothing unless `SDL_VIDEODRIVER`
// names one (sdl_video.cpp). A display lost while running leaves the
// window's thread stuck for good, so the engine's thread ends the program
// at its next tick without waiting for it (sdl_display_loss.cpp). The
// host's exit handler stops and joins the thread before `std::exit`, as
// the exit handlers of the graphics libraries that SDL loads on that
// thread run before any that the host could register (an atexit join
// alone crashed at exit while the thread was still inside the GL driver).
#include "host/help/help_table.h"

#include "host/settings/settings.h"

// Installs the PC's host hooks and the Ctrl+C handler. `title` names the
// program in the message when no window can open, and in the window's title
// until the program gives one through the PC (setProgramTitle); the window
// opens as `settings` say.
// Nothing of SDL starts until the program switches to mode 0x101.
void sdlHostInstall(const char* title, const run_settings_T& settings);

// For a program that edits: a gamepad's face and shoulder buttons type its
// edit keys as well. Before the first mode set.
void sdlHostPadEditKeys();

// The keys that the window's F1 panel shows (host/help). Before the first
// mode set.
void sdlHostHelp(const program_help_T& help);
