// The recording file, written and read (the layout is in recording.h).
#include "host/replay/recording.h"

#include "host/replay/crc32.h"

#include <cstring>

namespace {

constexpr byte MAGIC[8] = {'I', 'S', 'O', 'R', 'E', 'C', 0x1A, 0x0A};
// putText() cuts a longer text to this length; getText() refuses one.
constexpr std::size_t MAX_NAME = 32;
// Five groups of seven bits make 35, enough for any 32-bit value; getCount() refuses what goes
// beyond 32.
constexpr int MAX_COUNT_BYTES = 5;

void put8(std::vector<byte>& file, unsigned value) { file.push_back(static_cast<byte>(value & 0xFFU)); }

void put16(std::vector<byte>& file, unsigned value) {
    put8(file, value);
    put8(file, value >> 8);
}

void put32(std::vector<byte>& file, std::uint32_t value) {
    put16(file, value & 0xFFFFU);
    put16(file, value >> 16);
}

// 650 is 5 * 128 + 10, so it becomes 8A (10 with the top bit set) and 05. Zero still takes one
// byte, 00.
void putCount(std::vector<byte>& file, std::uint32_t value) {
    while (value >= 0x80U) {
        put8(file, (value & 0x7FU) | 0x80U);
        value >>= 7;
    }
    put8(file, value);
}

// An empty text is written as a bare length 0, which getText() refuses, so the program's name and
// version must not be empty.
void putText(std::vector<byte>& file, const std::string& text) {
    const std::size_t length = text.size() < MAX_NAME ? text.size() : MAX_NAME;
    put8(file, static_cast<unsigned>(length));
    file.insert(file.end(), text.begin(), text.begin() + static_cast<long>(length));
}

void putPrint(std::vector<byte>& file, const file_print_T& print) {
    // A file that was not there is written as zeros whatever the print holds, because getPrint()
    // accepts nothing else for it.
    put32(file, print.present ? print.size : 0);
    put32(file, print.present ? print.crc : 0);
}

// Reads forward through the file; every read says whether the bytes were there.
class TReader {
public:
    // The reader keeps only the pointer, so the bytes must outlive it. Its position never passes
    // m_length, which keeps the subtraction in getText() from wrapping.
    TReader(const byte* bytes, std::size_t length) : m_bytes(bytes), m_length(length) {}

    std::size_t at() const { return m_at; }
    bool atEnd() const { return m_at == m_length; }

    bool get8(byte& value) {
        if (m_at >= m_length) return false;
        value = m_bytes[m_at++];
        return true;
    }
    bool get16(word& value) {
        // A failed read may already have used up the first byte, and `value` is left as it was.
        // The callers give up at the first failure, so the position is not put back.
        byte low = 0;
        byte high = 0;
        if (!get8(low) || !get8(high)) return false;
        value = static_cast<word>(low | high << 8);
        return true;
    }
    bool get32(std::uint32_t& value) {
        word low = 0;
        word high = 0;
        if (!get16(low) || !get16(high)) return false;
        // The cast comes before the shift: a word would be promoted to int, and a high half of
        // 8000h or more would not fit once shifted by 16.
        value = static_cast<std::uint32_t>(low) | static_cast<std::uint32_t>(high) << 16;
        return true;
    }
    // False also for a count of more than five bytes or beyond 32 bits.
    bool getCount(std::uint32_t& value, bool& malformed) {
        value = 0;
        for (int i = 0; i < MAX_COUNT_BYTES; i++) {
            byte b = 0;
            if (!get8(b)) return false;
            // The fifth byte supplies bits 28 to 31, so only its low four bits may be set. FF FF
            // FF FF 0F is the largest count; a fifth byte of 10, or one that asks for a sixth,
            // leaves the loop as malformed. Running out of bytes returns above without setting the
            // flag, which is how readRecord() tells the two apart.
            if (i == MAX_COUNT_BYTES - 1 && b > 0x0FU) break;
            value |= static_cast<std::uint32_t>(b & 0x7FU) << (7 * i);
            if ((b & 0x80U) == 0) return true;
        }
        malformed = true;
        return false;
    }
    bool getText(std::string& text) {
        byte length = 0;
        if (!get8(length) || length == 0 || length > MAX_NAME || m_length - m_at < length) return false;
        text.assign(reinterpret_cast<const char*>(m_bytes + m_at), length);
        m_at += length;
        for (char c : text) {
            // Bytes from 80h up are refused whether char is signed (they are negative) or not
            // (they are above 7Eh).
            if (c < 0x20 || c > 0x7E) return false;
        }
        return true;
    }

private:
    const byte* m_bytes;
    std::size_t m_length;
    std::size_t m_at = 0;
};

bool getPrint(TReader& in, file_print_T& print, bool present) {
    if (!in.get32(print.size) || !in.get32(print.crc)) return false;
    print.present = present;
    return present || (print.size == 0 && print.crc == 0);
}

bool readHeader(TReader& in, recording_header_T& header, std::string& problem) {
    const std::string cut = "is damaged: its header is cut short or malformed";
    word format = 0;
    if (!in.get16(format)) {
        problem = cut;
        return false;
    }
    // Checked before anything else is read, since the fields after it are known only for this
    // format.
    if (format != RECORDING_FORMAT) {
        problem = "is a recording of format version " + std::to_string(format) +
                  "; this program plays version " + std::to_string(RECORDING_FORMAT);
        return false;
    }
    byte flags = 0;
    // The order of these tests is the order of the fields in the file, as each call moves the
    // reader on. The flags must be read before the prints, which depend on them.
    if (!in.getText(header.program) || !in.getText(header.version) || !in.get8(flags) ||
        (flags & ~(RECORDING_NO_MAP_FILE | RECORDING_NO_GRAPHIC_DATA)) != 0 ||
        !getPrint(in, header.graphic_data, (flags & RECORDING_NO_GRAPHIC_DATA) == 0) ||
        !getPrint(in, header.map_file, (flags & RECORDING_NO_MAP_FILE) == 0)) {
        problem = cut;
        return false;
    }
    for (byte& part : header.start_clock) {
        if (!in.get8(part)) {
            problem = cut;
            return false;
        }
    }
    if (!in.get32(header.checkpoint_interval) || header.checkpoint_interval == 0 ||
        header.start_clock[0] > 23 || header.start_clock[1] > 59 || header.start_clock[2] > 59 ||
        header.start_clock[3] > 99) {
        problem = cut;
        return false;
    }
    return true;
}

// Adds an advance to a running count, which may not pass the limit.
bool advance(std::uint32_t& count, std::uint32_t by) {
    // Comparing with the room left avoids an overflow in the sum. The count starts at 0 and grows
    // only here, so it never exceeds the limit and the subtraction cannot wrap.
    if (by > RECORDING_MAX_COUNT - count) return false;
    count += by;
    return true;
}

enum read_outcome_T { Eread_ok, Eread_cut, Eread_malformed };

read_outcome_T readRecord(TReader& in, byte kind, record_T& last, record_T& record) {
    bool malformed = false;
    std::uint32_t pass_step = 0;
    if (!in.getCount(pass_step, malformed)) return malformed ? Eread_malformed : Eread_cut;
    // Starting from the last record turns advances into totals: after pass 2, an advance of 26h
    // gives pass 40. Fields that this kind does not carry keep the last record's values, so a
    // checkpoint has the time of the timed record before it.
    record = last;
    record.kind = static_cast<record_kind_T>(kind);
    if (!advance(record.pass, pass_step)) return Eread_malformed;
    if (kind == Erecord_checkpoint) return in.get32(record.frame) ? Eread_ok : Eread_cut;
    std::uint32_t time_step = 0;
    if (!in.getCount(time_step, malformed)) return malformed ? Eread_malformed : Eread_cut;
    if (!advance(record.time_ms, time_step)) return Eread_malformed;
    if (kind == Erecord_key) {
        byte character = 0;
        byte scan_code = 0;
        if (!in.get8(character) || !in.get8(scan_code)) return Eread_cut;
        record.keystroke = static_cast<word>(scan_code << 8 | character);
        return Eread_ok;
    }
    // Only the end is left here. Its check sum is read by readRecording(), which has the whole
    // file to compare it with.
    return in.get8(record.exit_status) ? Eread_ok : Eread_cut;
}

std::string atByte(std::size_t at) { return " at byte " + std::to_string(at); }

}  // namespace

bool operator==(const file_print_T& a, const file_print_T& b) {
    // Two files that were both absent are equal, whatever their sizes and sums hold.
    return a.present == b.present && (!a.present || (a.size == b.size && a.crc == b.crc));
}

std::size_t appendHeader(std::vector<byte>& file, const recording_header_T& header) {
    file.insert(file.end(), MAGIC, MAGIC + sizeof MAGIC);
    put16(file, RECORDING_FORMAT);
    putText(file, header.program);
    putText(file, header.version);
    put8(file, (header.map_file.present ? 0U : RECORDING_NO_MAP_FILE) |
                   (header.graphic_data.present ? 0U : RECORDING_NO_GRAPHIC_DATA));
    putPrint(file, header.graphic_data);
    putPrint(file, header.map_file);
    // The place varies with the lengths of the two texts: "isoview" and "1.0.0" put it at 8 + 2 +
    // 8 + 6 + 1 + 16 = 41. It is an offset in the file only if `file` was empty at the start.
    const std::size_t start_clock_at = file.size();
    for (byte part : header.start_clock) put8(file, part);
    put32(file, header.checkpoint_interval);
    return start_clock_at;
}

void appendRecord(std::vector<byte>& file, record_T& last, const record_T& record) {
    // Taken before the kind byte is added, so it covers exactly the bytes that readRecording()
    // sums up to the record's start.
    const std::uint32_t check = crc32Update(0, file.data(), file.size());
    put8(file, record.kind);
    // Passes and times must not be lower than those in `last`: the differences are unsigned and
    // would wrap.
    putCount(file, record.pass - last.pass);
    last.pass = record.pass;
    if (record.kind == Erecord_checkpoint) {
        put32(file, record.frame);
        return;
    }
    putCount(file, record.time_ms - last.time_ms);
    last.time_ms = record.time_ms;
    if (record.kind == Erecord_key) {
        put16(file, record.keystroke);
    } else {
        put8(file, record.exit_status);
        put32(file, check);
    }
}

// `recording` is emptied first and filled as records are read, so after a failure it may hold the
// records before the damage. `problem` is set only on failure.
bool readRecording(const byte* bytes, std::size_t length, recording_T& recording, std::string& problem) {
    recording = recording_T{};
    if (length > RECORDING_MAX_BYTES) {
        problem = "is too large to be a recording (" + std::to_string(length) + " bytes)";
        return false;
    }
    if (length < sizeof MAGIC || std::memcmp(bytes, MAGIC, sizeof MAGIC) != 0) {
        problem = "is not a recording (it does not begin with ISOREC)";
        return false;
    }
    TReader in(bytes + sizeof MAGIC, length - sizeof MAGIC);
    if (!readHeader(in, recording.header, problem)) return false;
    record_T last{Erecord_checkpoint, 0, 0, 0, 0, 0};
    while (!in.atEnd()) {
        // The reader begins after the magic bytes, so their size is added to give a position in
        // the whole file.
        const std::size_t start = sizeof MAGIC + in.at();
        byte kind = 0;
        in.get8(kind);
        // Checked before readRecord(), which casts the byte to a record kind and takes anything
        // but a key or a checkpoint for the end.
        if (kind != Erecord_key && kind != Erecord_checkpoint && kind != Erecord_end) {
            problem = "is damaged: a record of no known kind" + atByte(start);
            return false;
        }
        record_T record{};
        const read_outcome_T outcome = readRecord(in, kind, last, record);
        if (outcome != Eread_ok) {
            problem = outcome == Eread_cut ? "is damaged: it is cut short inside the record" + atByte(start)
                                           : "is damaged: a count out of range in the record" + atByte(start);
            return false;
        }
        if (kind == Erecord_end) {
            std::uint32_t check = 0;
            if (!in.get32(check)) {
                problem = "is damaged: it is cut short inside the record" + atByte(start);
                return false;
            }
            if (check != crc32Update(0, bytes, start)) {
                problem = "is damaged: its check sum does not match its contents";
                return false;
            }
            // With this, an end can only be the last record, which recording_T::ended() relies on.
            // A file that stops after a whole record without an end leaves the loop normally and
            // is accepted, with no check sum to compare.
            if (!in.atEnd()) {
                problem = "is damaged: bytes follow the end of the run" + atByte(sizeof MAGIC + in.at());
                return false;
            }
        }
        recording.records.push_back(record);
        last = record;
    }
    return true;
}
