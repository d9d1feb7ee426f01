#pragma once
// Whole-file reads and writes.
//
// Reading: a file is opened first, without waiting (a named pipe would wait
// for a writer), and then what was opened is checked: only a regular file is
// read, so a folder, a pipe or a device under an input's name is refused, and
// a file swapped for one between a check and the open cannot slip through.
// Every read stops at a limit the caller knows from the file's format, so a
// huge file costs no more than the largest file of its kind.
//
// Writing: a file is written under a temporary name in its own folder,
// flushed to disk and renamed into place only when complete, so a failed
// command never leaves a partial output file behind.
#include "base/types.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The count for one read or write call: Windows' take an unsigned int, so
// one call moves at most 1 GiB and the caller's loop goes on.
inline unsigned ioCount(std::size_t count) {
    return static_cast<unsigned>(std::min<std::size_t>(count, 1U << 30));
}

// A regular file opened for reading; failData (naming the file) when it
// cannot be opened or is no regular file.
class TInputFile {
public:
    explicit TInputFile(const std::string& path);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    const std::string& path() const { return m_path; }
    // The file's size when it was opened.
    std::uintmax_t size() const { return m_size; }
    // Appends up to `count` further bytes (fewer at the end of the file).
    void readMore(std::vector<byte>& bytes, std::size_t count);
    // Up to `count` further bytes: how many were read (0 at the end), or -1
    // when the read failed. Throws nothing, for C libraries' callbacks.
    long readSome(byte* into, std::size_t count) noexcept;

private:
    std::string m_path;
    int m_descriptor = -1;
    std::uintmax_t m_size = 0;
};

// The first `limit` bytes of a regular file (all of it when shorter), and
// how long the whole file was.
struct input_bytes_T {
    std::vector<byte> bytes;
    std::uintmax_t size = 0;
};
input_bytes_T readFileStart(const std::string& path, std::size_t limit);
// The whole file; failData naming `what` and the limit when it is longer.
std::vector<byte> readWholeFile(const std::string& path, std::size_t limit, const std::string& what);

// The largest text file isotool reads (a manifest, an art source).
constexpr std::size_t LARGEST_TEXT_FILE = 1 << 20;
std::string readTextFile(const std::string& path);

std::vector<byte> bytesOfText(const std::string& text);

void writeFileAtomically(const std::string& path, const std::vector<byte>& bytes);
void writeTextAtomically(const std::string& path, const std::string& text);
void makeFolder(const std::string& path);  // an existing folder is fine
bool isFolder(const std::string& path);
std::string joinPath(const std::string& folder, const std::string& name);
std::string baseName(const std::string& path);
std::string parentFolder(const std::string& path);  // "." for a plain name
