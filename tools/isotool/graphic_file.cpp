// The graphic data file, as the engine's loader reads it front to back:
//
//   offset 0     768 bytes   palette, 256 x (red, green, blue), 0..63 each
//   offset 768   24 records  tile images 0..23
//   then         24 records  person images 0..23
//   then         anything; never read
//
// A record is N (2 bytes, low byte first) and N stream bytes. The stream
// checks are the loader's own (checkImageStream), so whatever passes here
// loads in both programs.
#include "tools/isotool/graphic_file.h"

#include "graphics/image.h"
#include "tools/isotool/files.h"
#include "tools/isotool/tool.h"

#include <algorithm>
#include <string>

namespace {

// Both the highest legal component and, as binary 111111, the mask for the low six bits.
constexpr int MAX_COMPONENT = 63;
// Limits the warnings for a palette in the wrong scale, which could otherwise bring up to 768 of
// them.
constexpr int REPORTED_COMPONENTS = 8;

std::string at(std::size_t offset) { return "at byte " + std::to_string(offset); }

// Needs a full palette of PALETTE_BYTES, which examineGraphicData makes sure of before the call.
void examinePalette(const std::vector<byte>& palette, findings_T& findings) {
    static const char* const names[] = {"red", "green", "blue"};
    int found = 0;
    for (std::size_t i = 0; i < PALETTE_BYTES; i++) {
        if (palette[i] <= MAX_COMPONENT) continue;
        // Counting goes on past the limit so the summary can give the rest: 11 components too high
        // make 8 warnings and then "3 more".
        if (++found > REPORTED_COMPONENTS) continue;
        // Byte 10 is entry 3, green, since 10 / 3 is 3 and 10 % 3 is 1. A stored 70 shows as 6,
        // because 70 & 63 is 6.
        findings.warning("palette entry " + std::to_string(i / 3) + " (" + at(i) + "): " + names[i % 3] +
                         " is " + std::to_string(palette[i]) +
                         ", above 63; the colour table keeps only the low six bits, so "
                         "it shows as " +
                         std::to_string(palette[i] & MAX_COMPONENT));
    }
    if (found > REPORTED_COMPONENTS) {
        findings.warning(std::to_string(found - REPORTED_COMPONENTS) + " more palette components above 63");
    }
}

// One record at `offset`; false when the walk cannot go on past it.
bool examineRecord(const std::vector<byte>& bytes, std::size_t& offset, int record, graphic_file_T& file,
                   findings_T& findings) {
    const std::string name = recordName(record);
    // Past this check offset + 2 is within the data, so the subtraction in the stream check below
    // cannot wrap round.
    if (offset + 2 > bytes.size()) {
        findings.error("the file ends " + at(bytes.size()) + ", inside the 2-byte length of " + name +
                       " (expected " + at(offset) + " and " + std::to_string(offset + 1) + ")");
        return false;
    }
    const word length = readLe16(bytes.data() + offset);
    // Stops the walk, as a length that cannot be right says nothing about where the next record
    // starts.
    if (length > LARGEST_STREAM) {
        findings.error(name + " " + at(offset) + ": its length N = " + std::to_string(length) +
                       " is too large; N + 2 must fit in 16 bits, so N is at most 65533");
        return false;
    }
    const std::size_t stream = offset + 2;
    if (stream + length > bytes.size()) {
        findings.error(name + " " + at(offset) + ": its length says " + std::to_string(length) +
                       " stream bytes, but the file ends after " + std::to_string(bytes.size() - stream));
        return false;
    }
    std::uint32_t width = 0;
    // An empty string means the stream is sound. A fault inside the stream does not end the walk:
    // the length still leads to the next record, so one pass can report faults in several images.
    const std::string fault = checkImageStreamColumns(bytes.data() + stream, length, &width);
    if (!fault.empty()) {
        findings.error(name + ", whose stream starts " + at(stream) + ": " + fault +
                       " (counted from the stream's "
                       "first byte); a stream ends with 0xFF 0xFF");
    } else if (width > MAX_X_LINE) {
        findings.error(name + " " + at(offset) + " is " + std::to_string(width) +
                       " columns wide; no image may be "
                       "wider than the screen's 640 columns");
    }
    // The copy starts at the length bytes, not at the stream, so graphicDataBytes can join records
    // without rebuilding them.
    file.images.emplace_back(bytes.begin() + static_cast<long>(offset),
                             bytes.begin() + static_cast<long>(stream + length));
    file.widths.push_back(width);
    // Only a record that was read whole moves the offset; the early returns leave it at the record
    // that failed.
    offset = stream + length;
    return true;
}

}  // namespace

std::string recordName(int record) {
    // Records are numbered straight through the file, so with 24 tiles record 41 is person image
    // 17.
    if (record < MAX_TILE) return "tile image " + std::to_string(record);
    return "person image " + std::to_string(record - MAX_TILE);
}

findings_T examineGraphicData(const std::vector<byte>& bytes, std::uintmax_t size, graphic_file_T& file) {
    findings_T findings;
    // Clears what an earlier call may have left, since the walk appends to the vectors.
    file = graphic_file_T{};
    // An error but no return: the start of the file is still examined, so its other faults are
    // reported too.
    if (size > LARGEST_GRAPHIC_DATA_FILE) {
        findings.error("the file is " + std::to_string(size) + " bytes; a graphic data file is at most " +
                       std::to_string(LARGEST_GRAPHIC_DATA_FILE) +
                       " (the palette and 48 records of the largest length), so only that much is examined");
    }
    // Tests the bytes at hand, because the palette copy below reads exactly that many.
    if (bytes.size() < PALETTE_BYTES) {
        findings.error("the file is " + std::to_string(bytes.size()) +
                       " bytes and ends inside the palette, "
                       "which takes bytes 0 to 767");
        return findings;
    }
    file.palette.assign(bytes.begin(), bytes.begin() + PALETTE_BYTES);
    examinePalette(file.palette, findings);
    std::size_t offset = PALETTE_BYTES;
    for (int record = 0; record < GRAPHIC_RECORDS; record++) {
        // After a stop, `file` holds fewer than 48 images and trailing_bytes stays 0, so the
        // number of images must be checked before indexing them.
        if (!examineRecord(bytes, offset, record, file, findings)) return findings;
    }
    // `size` may exceed the bytes passed in, and taking the larger keeps the unsigned subtraction
    // from wrapping. A file of 90010 bytes whose last record ends at 90000 has 10 trailing bytes.
    file.trailing_bytes = static_cast<std::size_t>(std::max<std::uintmax_t>(size, bytes.size()) - offset);
    // A file over the limit already has its error, so the trailing bytes are not reported again.
    if (file.trailing_bytes > 0 && size <= LARGEST_GRAPHIC_DATA_FILE) {
        findings.warning(std::to_string(file.trailing_bytes) + " bytes after the last record (from byte " +
                         std::to_string(offset) + ") are never read");
    }
    return findings;
}

graphic_file_T readSoundGraphicData(const std::string& path, findings_T* findings) {
    const input_bytes_T input = readFileStart(path, LARGEST_GRAPHIC_DATA_FILE);
    graphic_file_T file;
    const findings_T found = examineGraphicData(input.bytes, input.size, file);
    // Warnings do not stop the read; they reach the caller through `findings`, which is filled
    // only on success and may be null.
    if (found.errors() > 0) {
        failData(path + ": " + found.firstError() + " (isotool check " + path + " lists every problem)");
    }
    if (findings != nullptr) *findings = found;
    return file;
}

std::vector<byte> graphicDataBytes(const graphic_file_T& file) {
    std::vector<byte> bytes = file.palette;
    // Each image still carries its two length bytes, so plain joining gives valid records.
    // Trailing bytes of the source file were not kept and do not come back.
    for (const auto& image : file.images) bytes.insert(bytes.end(), image.begin(), image.end());
    return bytes;
}
