#pragma once
// The emulated PC: the services a DOS program of this engine asks of its
// machine (VESA BIOS, the 64 KB video window, the VGA colour table, the BIOS
// keyboard, the DOS clock, memory, standard output and process exit).
// One PC per process. A host (host/sdl or host/headless) shows its video memory,
// feeds its keyboard and may replace its clock, output and exit.
#include "base/types.h"

#include <cstddef>
#include <cstdio>

// ---- VESA card -----------------------------------------------------------

constexpr unsigned long VIDEO_MEMORY_SIZE = 512UL * 1024UL;
constexpr unsigned long VIDEO_WINDOW_SIZE = 65536UL;
constexpr word VBE_SUCCESS = 0x004F;  // status of a successful VBE call
constexpr word VBE_FAILURE = 0x014F;  // AH = 01h: function failed
constexpr word TEXT_MODE = 0x0003;
// Mode 0x101: 640 x 480 pixels of one byte, 640 bytes per scan line.
constexpr word MODE_101 = 0x0101;
constexpr int MODE_101_WIDTH = 640;
constexpr int MODE_101_HEIGHT = 480;
constexpr byte WINDOW_EXISTS = 0x01;
constexpr byte WINDOW_READABLE = 0x02;
constexpr byte WINDOW_WRITABLE = 0x04;

struct card_config_T {
    byte window_a_attribute = WINDOW_EXISTS | WINDOW_READABLE | WINDOW_WRITABLE;
    byte window_b_attribute = 0;
    word granularity_kb = 64;
    bool offers_mode_101 = true;    // false: Return VBE Mode Information fails
    bool refuses_mode_101 = false;  // true: Set VBE Mode answers status 01h
};

// Power on the whole PC: the card (text mode, video memory 0, both windows
// at position 0), an empty colour table and keyboard buffer, counters 0,
// allocations that never fail. Hooks, clock, output and exit stay as set.
void powerOn(const card_config_T& config);

// INT 10h 4F01h: fills the 256-byte ModeInfoBlock; returns AX.
word vbeReturnModeInfo(word mode, byte info[256]);
// INT 10h 4F02h: returns AX (AH = 01h on failure). A mode set clears video memory.
word vbeSetMode(word mode);
// INT 10h 4F05h subfunction 00h: window 0 (A) or 1 (B), position in
// granularity units. A position that would reach past video memory is ignored.
void vbeSetWindow(word window, word position);

// The 64 KB window at segment A000h as seen through `window`. Writes through
// a window that is not writable (or does not exist) land in a discard area.
byte* videoWindow(word window);

// Inspection for hosts and tests.
const byte* videoMemory();
word currentVideoMode();
word windowPosition(word window);    // in granularity units
unsigned long windowControlCalls();  // 4F05h calls since power on
unsigned long modeSets();            // 4F02h calls since power on

// ---- VGA colour table (DAC) ----------------------------------------------

constexpr word DAC_WRITE_INDEX_PORT = 0x3C8;
constexpr word DAC_DATA_PORT = 0x3C9;

void portOut(word port, byte value);
const byte* colourTable();           // 256 x (red, green, blue), 6 bits each
unsigned long colourTableVersion();  // changes whenever an entry is written

// A six-bit DAC value as an eight-bit intensity. Shifting left alone would
// make 63 (full) only 252; repeating the top bits in the bottom two maps
// 0 to 0 and 63 to 255 with even steps, as the DAC's own output range does.
inline byte expandSixBits(byte value) { return static_cast<byte>((value << 2) | (value >> 4)); }

// ---- BIOS keyboard ---------------------------------------------------------

constexpr int TYPE_AHEAD_SIZE = 15;  // keystrokes the BIOS buffer holds

bool biosKeystrokeWaiting();  // INT 16h 01h
word biosReadKeystroke();     // INT 16h 00h: scan code << 8 | character
// What typed a keystroke: a key, or a wish to end the run that the host
// types as Escape (its window closed, a signal).
enum typed_by_T { Etyped_by_key, Etyped_by_close, Etyped_by_signal };
// False when the buffer is full.
bool pushKeystroke(byte character, byte scan_code, typed_by_T by = Etyped_by_key);
void clearKeystrokes();
// A recording plays the keyboard: while `typed` is set, what a host types
// (pushKeystroke) goes to it instead of the buffer, and the player types
// into the buffer with playKeystroke. nullptr gives the keyboard back.
using typed_keystroke_T = void (*)(byte character, byte scan_code, typed_by_T by);
void holdKeyboard(typed_keystroke_T typed);
bool playKeystroke(byte character, byte scan_code);  // false when the buffer is full
int keystrokesWaiting();
unsigned long keystrokeChecks();  // INT 16h 01h calls since power on

// ---- DOS clock -------------------------------------------------------------

struct dos_time_T {
    byte hour;
    byte minute;
    byte second;
    byte hundredths;
};

dos_time_T dosGetTime();  // INT 21h 2Ch
using clock_source_T = dos_time_T (*)();
void setClockSource(clock_source_T source);  // nullptr: the host's local clock
clock_source_T clockSource();                // the one in use (never nullptr)
// The local clock stands still from stopClock to startClock, and then goes
// on from the time it stopped at (a replaced clock is the host's own).
void stopClock();
void startClock();

// ---- files -----------------------------------------------------------------

// Opens a data file for reading, byte for byte; nullptr when it cannot be
// opened, and also when the name is a directory, a pipe or a device.
std::FILE* dosOpenForReading(const char* name);
// Closes a file that dosOpenForReading opened: 0, or the errno value of
// what went wrong (a read's error the system reports only now, on a network
// folder say). Tests: failFileClosesWith(error) makes every close of a file
// read give that error after closing: these, and a save's of the file it
// copies to the backup (0: none, as at power on).
int dosCloseFile(std::FILE* file);
void failFileClosesWith(int error);

// Saving a whole file, the one way a program of this machine writes one:
// `name` gets exactly `bytes`, or stays as it was. When `backup_name` is
// given and `name` existed, its previous contents are kept under that name.
// A name is a path; the default service works beside it (see file_save.cpp).
struct save_outcome_T {
    bool saved = false;
    char reason[256] = "";   // when not saved: what went wrong, for a message
    bool backed_up = false;  // when saved: the previous file is kept under backup_name
    char place[512] = "";    // when saved: where it went (a folder), for a message; "" unsaid
};
save_outcome_T dosSaveFile(const char* name, const char* backup_name, const byte* bytes, std::size_t length);
// A host may provide saving itself (a download, another folder); nullptr
// puts back the default, saveFileAtomically.
using file_saver_T = save_outcome_T (*)(const char* name, const char* backup_name, const byte* bytes,
                                        std::size_t length);
void setFileSaver(file_saver_T saver);
// The default: a temporary file beside `name`, flushed to the disk, the old
// file copied to `backup_name`, then renamed over `name`. Hosts that save
// elsewhere can call it with their own paths.
save_outcome_T saveFileAtomically(const char* name, const char* backup_name, const byte* bytes,
                                  std::size_t length);
// Tests: the next `bytes` bytes that saveFileAtomically writes reach the
// disk, later writes fail as on a full disk (-1: never fail).
void failFileWritesAfter(long bytes);

// ---- memory, standard output, exit ---------------------------------------

// Page-aligned block of `bytes`; nullptr when memory "runs out".
void* allocateBlock(std::size_t bytes);
void freeBlock(void* block);
// Tests: the next `count` allocations succeed, every later one fails (-1: never fail).
void failAllocationsAfter(long count);

void writeOutput(const char* text, std::size_t length);
void writeOutput(const char* text);
using output_sink_T = void (*)(const char* text, std::size_t length);
void setOutputSink(output_sink_T sink);  // nullptr: the process's stdout
// Standard error (DOS handle 2). Standard output is flushed first, so a line
// here comes after everything the program printed before it.
void writeErrorOutput(const char* text);
void setErrorSink(output_sink_T sink);  // nullptr: the process's stderr

// INT 21h 47h: the current folder, as a full path, into `path` (at most
// `size` bytes with its end); false when it cannot be told.
bool dosCurrentFolder(char* path, std::size_t size);

// Ends the process (flushing output) through the exit handler.
[[noreturn]] void processExit(int status);
using exit_handler_T = void (*)(int status);  // must not return (may throw)
void setExitHandler(exit_handler_T handler);  // nullptr: std::exit
exit_handler_T exitHandler();                 // the one set (nullptr: none)

// ---- the program's title ---------------------------------------------------

// What the running program calls itself and its work ("isoedit — MAP.DAT *"),
// for a host to show as a window's title. Empty at power on; a host hears of
// every change through its title_changed hook.
void setProgramTitle(const char* title);
const char* programTitle();

// A title ends in UNSAVED_MARK while the program holds work that is in no
// file yet ("isoedit — MAP.DAT *"). That mark is the one fact of the run
// which says whether ending it now loses anything: a host that holds an
// Escape, answers a signal or asks before a page closes asks here, about
// its own copy of a title or about the program's (on the engine's thread).
constexpr const char* UNSAVED_MARK = " *";
bool titleMarksUnsaved(const char* title);
bool unsavedWorkMarked();  // titleMarksUnsaved(programTitle()), never while a recording plays

// ---- what the program tells the user -------------------------------------

// A short message about something the user just did (a save, an undo), for
// a host to show for a few seconds beside or over the picture, never in
// it. `on_error_output_too`: the program wrote a line of its own about the
// same thing on standard error; a host that cannot show messages prints the
// others there, so none is lost.
void showMessage(const char* text, bool on_error_output_too);

// One line on where the program's work stands (isoedit: the main
// character's cell, the tile and the height there, the view's inset), for
// a host to show when the user asks; "" when the program has none, as at
// power on. A host hears of every change through its status_changed hook.
void setProgramStatus(const char* status);
const char* programStatus();

// ---- host hooks --------------------------------------------------------------

struct host_hooks_T {
    void (*keystroke_check)() = nullptr;                 // before every INT 16h 01h answer
    void (*mode_set)(word mode) = nullptr;               // after every successful mode set
    void (*title_changed)(const char* title) = nullptr;  // after setProgramTitle changed it
    void (*message)(const char* text, bool on_error_output_too) = nullptr;  // at every showMessage
    void (*status_changed)(const char* status) = nullptr;  // after setProgramStatus changed it
    void (*keystroke_read)(word keystroke) = nullptr;      // after every INT 16h 00h, with what it gave
};
void setHostHooks(const host_hooks_T& hooks);
// The hooks in place, for an addition that wraps a host's (recordings).
const host_hooks_T& hostHooks();
