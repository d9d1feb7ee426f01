#pragma once
// A recording of a run: what a program needs to run again exactly as it
// ran. The engine is deterministic given its two data files, the clock's
// first reading (which seeds isoedit's made-up world) and, for every
// keystroke it read, the pass of the main loop in which it read it.
//
// The file, little-endian like the data files:
//
//   offset  size  content
//   0       8     "ISOREC", 0x1A, 0x0A
//   8       2     format version, 1
//   10      1+n   the program's name: n (1..32), then n ASCII bytes
//   ..      1+m   the program's version, the same way ("1.0.0")
//   ..      1     flags: bit 0 set when MAP.DAT could not be opened (isoedit
//                 then made up its world, seeded from the start clock), bit 1
//                 when _TAMO.DAT could not be; the other bits are 0
//   ..      8     _TAMO.DAT: its size (4), its CRC-32 (4); 0 and 0 when it
//                 could not be opened
//   ..      8     MAP.DAT: the same
//   ..      4     the start clock: hour, minute, second, hundredths of the
//                 run's first DOS clock reading
//   ..      4     the checkpoint interval in passes (1 or more)
//   ..      ...   records, each a kind byte and its fields, to the file's end
//
// Counts are unsigned LEB128: seven bits a byte, the lowest first, the top
// bit set on every byte but the last (300 is AC 02), at most five bytes.
// Every record advances the pass (from 0) and the timed ones the time (in
// milliseconds from the first keystroke check of pass 1) by a count:
//
//   'K' (4Bh)  a keystroke the engine read: pass advance, time advance,
//              character byte, scan code byte
//   'C' (43h)  a checkpoint: pass advance, then the CRC-32 (4) of the frame
//              at the first keystroke check of that pass: the 307,200 bytes
//              of mode 0x101's screen, then the 768 bytes of the colour table
//   'E' (45h)  the end of the run: pass advance (to the last pass), time
//              advance, the exit status (1), and the CRC-32 (4) of every byte
//              of the file before this record's kind byte
//
// Passes never go back; a pass holds its checkpoint before its keystrokes,
// except the end's own one (below). A pass of the main loop begins at the
// first keystroke check after the display window moved (every flip moves
// it). The recorder writes a checkpoint at pass 1 (the view at the start),
// at every interval-th pass after it, at the pass after each pass that read
// keystrokes (the first frame that shows what they did), and for the pass
// in which the last keystroke was read, before the end. Nothing follows 'E'; a file without
// one is a run that did not end (it stopped, or is still being recorded)
// and plays as far as it goes.
//
// Worked example: isoview's run that read Right in pass 2 and Escape in
// pass 40 after 650 ms, checkpoint interval 4096:
//   43 01 xx xx xx xx          checkpoint, pass 1
//   4B 01 00 00 4D             Right (character 0, scan code 4Dh) in pass 2
//   4B 26 8A 05 1B 01          Escape in pass 40 (+38), at 650 ms (+650)
//   43 00 xx xx xx xx          checkpoint, pass 40
//   45 00 00 00 xx xx xx xx    end at pass 40, 650 ms, status 0
#include "base/types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr word RECORDING_FORMAT = 1;
constexpr std::size_t RECORDING_MAX_BYTES = 64UL * 1024 * 1024;  // hours of keys
constexpr std::uint32_t RECORDING_MAX_COUNT = 0x7FFFFFFFU;       // passes, milliseconds
constexpr std::uint32_t DEFAULT_CHECKPOINT_INTERVAL = 8192;      // about 7 a second in the window
constexpr byte RECORDING_NO_MAP_FILE = 0x01;                     // flags
constexpr byte RECORDING_NO_GRAPHIC_DATA = 0x02;

// A data file as the recording knows it: its size and CRC-32.
struct file_print_T {
    bool present = false;
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
};
bool operator==(const file_print_T& a, const file_print_T& b);

struct recording_header_T {
    std::string program;        // "isoview", "isoedit"
    std::string version;        // the program's version
    file_print_T graphic_data;  // _TAMO.DAT
    file_print_T map_file;      // MAP.DAT
    byte start_clock[4] = {};   // hour, minute, second, hundredths
    std::uint32_t checkpoint_interval = DEFAULT_CHECKPOINT_INTERVAL;
};

enum record_kind_T : byte { Erecord_key = 'K', Erecord_checkpoint = 'C', Erecord_end = 'E' };

struct record_T {
    record_kind_T kind;
    std::uint32_t pass;
    std::uint32_t time_ms;  // keys and the end; a checkpoint carries the time before it
    word keystroke;         // keys: scan code << 8 | character, as INT 16h 00h gives it
    std::uint32_t frame;    // checkpoints: the frame's CRC-32
    byte exit_status;       // the end
};

struct recording_T {
    recording_header_T header;
    std::vector<record_T> records;  // the end, when there is one, is the last
    bool ended() const { return !records.empty() && records.back().kind == Erecord_end; }
};

// The file's bytes, appended one part at a time (recordings are written as
// the run goes). appendHeader returns where in `file` the start clock lies.
std::size_t appendHeader(std::vector<byte>& file, const recording_header_T& header);
// Appends the record and moves `last` on to it; the end's check sum is
// taken over `file` as it stands.
void appendRecord(std::vector<byte>& file, record_T& last, const record_T& record);

// Reads a whole file. False, with `problem` saying what is wrong in a
// sentence that can follow the file's name ("is not a recording", "is
// damaged: ..."), when it is not a recording this program can play.
bool readRecording(const byte* bytes, std::size_t length, recording_T& recording, std::string& problem);
