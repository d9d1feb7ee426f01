// The recording file: its bytes as docs/DATA.md gives them, and every way a
// file can be wrong, refused by name.
#include "host/replay/recording.h"
#include "host/replay/crc32.h"
#include "tests/replay/replay_runs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

recording_header_T exampleHeader() {
    recording_header_T header;
    header.program = "isoview";
    header.version = "1.0.0";
    // Sizes and sums with four different bytes, or nearly so, make a swapped byte order show up in
    // the encoded file.
    header.graphic_data = {true, 91234, 0x11223344U};
    header.map_file = {true, 30000, 0xA1B2C3D4U};
    const byte clock[4] = {12, 34, 56, 78};
    std::memcpy(header.start_clock, clock, 4);
    header.checkpoint_interval = 4096;
    return header;
}

// The worked example of recording.h: Right in pass 2, Escape in pass 40
// after 650 ms.
recording_T example() {
    recording_T recording;
    recording.header = exampleHeader();
    // Pass and time are absolute here; the file stores the step from the record before, so pass 40
    // after pass 2 is written as 38.
    recording.records = {
        {Erecord_checkpoint, 1, 0, 0, 0xDEADBEEFU, 0},
        {Erecord_key, 2, 0, 0x4D00, 0, 0},
        {Erecord_key, 40, 650, 0x011B, 0, 0},
        {Erecord_checkpoint, 40, 650, 0, 0x01020304U, 0},
        {Erecord_end, 40, 650, 0, 0, 0},
    };
    return recording;
}

TEST(Crc32, IsZipsAndPngsAndGoesOnAcrossPieces) {
    const char* check = "123456789";
    EXPECT_EQ(crc32Update(0, reinterpret_cast<const byte*>(check), 9), 0xCBF43926U);
    EXPECT_EQ(crc32Update(0, nullptr, 0), 0U);
    std::vector<byte> bytes(1000);
    // The i / 13 term keeps the pattern from repeating every 256 bytes, as i * 7 alone would.
    for (std::size_t i = 0; i < bytes.size(); i++) bytes[i] = static_cast<byte>(i * 7 + i / 13);
    const std::uint32_t whole = crc32Update(0, bytes.data(), bytes.size());
    std::uint32_t piecewise = 0;
    // 1000 is not a multiple of 3, so the last piece is a single byte and min keeps it inside the
    // vector.
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        piecewise = crc32Update(piecewise, bytes.data() + i, std::min<std::size_t>(3, bytes.size() - i));
    EXPECT_EQ(piecewise, whole);
}

TEST(RecordingFile, HoldsTheWorkedExampleByteForByte) {
    const std::vector<byte> file = encode(example());
    // Eight magic bytes, a two-byte version, two names each led by its length, and a flag byte at
    // 24 that is 0 when both data files are present. Then come size and check sum of each data
    // file, the clock at 41 and the interval at 45, 49 bytes in all. Numbers are stored low byte
    // first: 91234 is 0x00016462, hence 62 64 01 00.
    const std::vector<byte> header = {
        'I',  'S', 'O', 'R',  'E',  'C',  0x1A, 0x0A, 1,    0,    7,    'i',  's',  'o',  'v',  'i',  'e',
        'w',  5,   '1', '.',  '0',  '.',  '0',  0,    0x62, 0x64, 0x01, 0x00, 0x44, 0x33, 0x22, 0x11, 0x30,
        0x75, 0,   0,   0xD4, 0xC3, 0xB2, 0xA1, 12,   34,   56,   78,   0x00, 0x10, 0,    0};
    // Records start at bytes 49, 55, 60, 66 and 72. Counts hold seven bits a byte, low bits first,
    // with the top bit set when more follow: 650 is 5 * 128 + 10, so it becomes 8A 05. A
    // checkpoint stores a pass step and its frame but no time.
    const std::vector<byte> records = {0x43, 0x01, 0xEF, 0xBE, 0xAD, 0xDE, 0x4B, 0x01, 0x00,
                                       0x00, 0x4D, 0x4B, 0x26, 0x8A, 0x05, 0x1B, 0x01, 0x43,
                                       0x00, 0x04, 0x03, 0x02, 0x01, 0x45, 0x00, 0x00, 0x00};
    std::vector<byte> expected = header;
    expected.insert(expected.end(), records.begin(), records.end());
    // The sum leaves out the four bytes of the end record: 76 bytes stand here, and the first 72
    // are summed. It then follows that record, low byte first, which makes the file 80 bytes long.
    const std::uint32_t check = crc32Update(0, expected.data(), expected.size() - 4);
    for (int i = 0; i < 4; i++) expected.push_back(static_cast<byte>(check >> (8 * i)));
    EXPECT_EQ(file, expected);
}

TEST(RecordingFile, ReadsBackWhatWasWritten) {
    const recording_T written = example();
    const std::vector<byte> file = encode(written);
    recording_T read;
    std::string problem;
    ASSERT_TRUE(readRecording(file.data(), file.size(), read, problem)) << problem;
    EXPECT_EQ(read.header.program, "isoview");
    EXPECT_EQ(read.header.version, "1.0.0");
    EXPECT_EQ(read.header.graphic_data, written.header.graphic_data);
    EXPECT_EQ(read.header.map_file, written.header.map_file);
    EXPECT_EQ(std::memcmp(read.header.start_clock, written.header.start_clock, 4), 0);
    EXPECT_EQ(read.header.checkpoint_interval, 4096U);
    ASSERT_EQ(read.records.size(), written.records.size());
    // The reader has to add the steps up again: the second checkpoint must come back with 650 ms
    // although its own bytes hold no time. Keystroke and frame are compared just for the kinds
    // that store them.
    for (std::size_t i = 0; i < read.records.size(); i++) {
        const record_T& a = read.records[i];
        const record_T& b = written.records[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.pass, b.pass) << i;
        EXPECT_EQ(a.time_ms, b.time_ms) << i;
        if (a.kind == Erecord_key) {
            EXPECT_EQ(a.keystroke, b.keystroke) << i;
        }
        if (a.kind == Erecord_checkpoint) {
            EXPECT_EQ(a.frame, b.frame) << i;
        }
    }
    EXPECT_TRUE(read.ended());
}

// A size of 0 cannot stand for a missing file, so the present flag must survive the round trip by
// itself.
TEST(RecordingFile, KnowsAMissingDataFileFromAnEmptyOne) {
    recording_T recording = example();
    recording.header.map_file = {};                // could not be opened
    recording.header.graphic_data = {true, 0, 0};  // opened, and empty
    const std::vector<byte> file = encode(recording);
    recording_T read;
    std::string problem;
    ASSERT_TRUE(readRecording(file.data(), file.size(), read, problem)) << problem;
    EXPECT_FALSE(read.header.map_file.present);
    EXPECT_TRUE(read.header.graphic_data.present);
}

// Every prefix of a file is either refused as cut short or, cut where a
// record ends, a run that did not end; never anything else.
TEST(RecordingFile, EveryShorterFileIsCutShortOrARunWithoutItsEnd) {
    const std::vector<byte> file = encode(example());
    const std::size_t header_size = 49;
    // Stops at 79 of the 80 bytes, so the whole file is not among the lengths tried. An accepted
    // length must at least cover the header and must not report an ended run.
    for (std::size_t length = 0; length < file.size(); length++) {
        recording_T read;
        std::string problem;
        const bool ok = readRecording(file.data(), length, read, problem);
        if (ok) {
            EXPECT_GE(length, header_size);
            EXPECT_FALSE(read.ended()) << length;
        } else if (length < 8) {
            EXPECT_EQ(problem, "is not a recording (it does not begin with ISOREC)") << length;
        } else {
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with the prefix, whatever detail follows.
            EXPECT_EQ(problem.rfind("is damaged: ", 0), 0U) << length << ": " << problem;
        }
    }
}

// One change to the 80-byte example and the exact message it must give; the offsets in the table
// depend on that example's layout.
struct damage_T {
    const char* what;
    std::size_t at;  // byte changed; beyond the file: bytes added
    byte value;
    const char* problem;
};

TEST(RecordingFile, RefusesDamagedAndOtherFilesByName) {
    const std::vector<byte> good = encode(example());
    const std::size_t end = good.size();
    // The changes at bytes 0 to 59 all upset the check sum too, yet only the keystroke case
    // expects that message, so the more specific checks have to report first. 0x4D00 turned into
    // 0x4B00 is still a well-formed key, which leaves only the sum to notice it. At byte 50, FF is
    // followed by EF BE AD DE, all with the top bit set, so the count runs on into a sixth byte.
    const damage_T cases[] = {
        {"another magic", 0, 'X', "is not a recording (it does not begin with ISOREC)"},
        {"text-mode line ends", 7, 0x0D, "is not a recording (it does not begin with ISOREC)"},
        {"a later format", 8, 2, "is a recording of format version 2; this program plays version 1"},
        {"a name of no length", 10, 0, "is damaged: its header is cut short or malformed"},
        {"a name not in ASCII", 11, 0xC3, "is damaged: its header is cut short or malformed"},
        {"flags of no meaning", 24, 0x80, "is damaged: its header is cut short or malformed"},
        {"an hour of 24", 41, 24, "is damaged: its header is cut short or malformed"},
        {"a record of no kind", 49, 'Z', "is damaged: a record of no known kind at byte 49"},
        {"a count of six bytes", 50, 0xFF, "is damaged: a count out of range in the record at byte 49"},
        {"a changed keystroke", 59, 0x4B, "is damaged: its check sum does not match its contents"},
        {"bytes after the end", end, 0, "is damaged: bytes follow the end of the run at byte 80"},
    };
    for (const damage_T& damage : cases) {
        std::vector<byte> file = good;
        if (damage.at < file.size()) file[damage.at] = damage.value;
        else file.push_back(damage.value);
        recording_T read;
        std::string problem;
        EXPECT_FALSE(readRecording(file.data(), file.size(), read, problem)) << damage.what;
        EXPECT_EQ(problem, damage.problem) << damage.what;
    }
}

TEST(RecordingFile, RefusesCountsBeyondTheirRange) {
    recording_T recording = example();
    // Keeps just the first checkpoint, so the file is 49 + 6 = 55 bytes with no end record, and
    // whatever is appended starts a new record at byte 55.
    recording.records.resize(1);
    std::vector<byte> file = encode(recording);
    // A sixth count byte, and a fifth one with bits above 32.
    for (const std::vector<byte>& count : {std::vector<byte>{0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
                                           std::vector<byte>{0xFF, 0xFF, 0xFF, 0xFF, 0x1F}}) {
        std::vector<byte> bad = file;
        bad.push_back('K');
        bad.insert(bad.end(), count.begin(), count.end());
        // A time step of 0 and a two-byte keystroke complete the record, so it cannot be refused
        // for being cut short instead.
        bad.insert(bad.end(), {0, 0, 0});
        recording_T read;
        std::string problem;
        EXPECT_FALSE(readRecording(bad.data(), bad.size(), read, problem));
        EXPECT_EQ(problem, "is damaged: a count out of range in the record at byte 55");
    }
    // Passes that would add up past 2^31 - 1.
    std::vector<byte> far = file;
    // Each count is 0x7FFFFFF0, within range by itself. The first takes the pass from 1 to
    // 2147483633, still below the limit; the second goes past it. Each record is ten bytes long,
    // so the refused one starts at 55 + 10 = 65.
    for (int i = 0; i < 2; i++) far.insert(far.end(), {'C', 0xF0, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0, 0});
    recording_T read;
    std::string problem;
    EXPECT_FALSE(readRecording(far.data(), far.size(), read, problem));
    EXPECT_EQ(problem, "is damaged: a count out of range in the record at byte 65");
}

TEST(RecordingFile, RefusesAFileTooLargeToBeOne) {
    // One byte over the limit of 67108864. The zeros have no magic either, so the size must be
    // checked before the contents for this message to appear.
    std::vector<byte> huge(RECORDING_MAX_BYTES + 1, 0);
    recording_T read;
    std::string problem;
    EXPECT_FALSE(readRecording(huge.data(), huge.size(), read, problem));
    EXPECT_EQ(problem, "is too large to be a recording (67108865 bytes)");
}

}  // namespace
