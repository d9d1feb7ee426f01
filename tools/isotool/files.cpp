/*
 * Reads regular files through an owned descriptor, writes whole files by way of a temporary name,
 * and takes paths apart and joins them. The readers open a TInputFile, which settles the size
 * once, and use that size to bound what readMore appends. The writers meet in writeFileAtomically,
 * which stages, flushes, closes and renames in that order. Failures leave as exceptions through
 * failData, except in readSome, which reports them by its return value.
 */
#include "tools/isotool/files.h"

#include "base/utf8_path.h"
#include "tools/isotool/tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// errno is overwritten by later calls, so this must run straight after the call that failed.
std::string reason() { return std::strerror(errno); }

// A name no other run picks at the same moment: the process id makes it unique.
std::string temporaryName(const std::string& path) {
    return path + ".isotool-" + std::to_string(::getpid()) + ".tmp";
}

// Callers have already ruled out a regular file, so the last answer covers the remaining odd
// kinds.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// A write may take fewer bytes than asked, so the loop goes on from `done` until all are out. An
// empty vector succeeds without a call.
bool writeAll(int descriptor, const std::vector<byte>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(descriptor, bytes.data() + done, ioCount(bytes.size() - done));
        // A signal arrived before anything was written; the same bytes are tried again.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

TInputFile::TInputFile(const std::string& path) : m_path(path) {
    // O_NOCTTY keeps a terminal opened by mistake from becoming the process's controlling terminal
    // before the check below refuses it.
    m_descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (m_descriptor < 0) failData("cannot open " + path + ": " + reason());
    struct stat status {};
    // The check looks at the open descriptor, not the path. A constructor that throws gets no
    // destructor call, so the descriptor is closed by hand before failData.
    if (::fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const std::string what = S_ISREG(status.st_mode) ? reason() : kindOf(status.st_mode);
        ::close(m_descriptor);
        failData("cannot read " + path + ": it is " + what + ", and isotool reads only regular files");
    }
    m_size = static_cast<std::uintmax_t>(status.st_size);
}

TInputFile::~TInputFile() { ::close(m_descriptor); }

// Loops over short reads, so a result below `count` means the end of the file was reached. An
// error gives -1 even when earlier rounds had read some bytes.
long TInputFile::readSome(byte* into, std::size_t count) noexcept {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(m_descriptor, into + done, ioCount(count - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

void TInputFile::readMore(std::vector<byte>& bytes, std::size_t count) {
    const std::size_t start = bytes.size();
    // Grows the vector first so that readSome can write straight into it; the resize at the end
    // cuts off what the file did not fill.
    bytes.resize(start + count);
    const long got = readSome(bytes.data() + start, count);
    if (got < 0) failData("cannot read " + m_path + ": " + reason());
    bytes.resize(start + static_cast<std::size_t>(got));
}

input_bytes_T readFileStart(const std::string& path, std::size_t limit) {
    TInputFile file(path);
    input_bytes_T input;
    input.size = file.size();
    // Taking the smaller of the two keeps a generous limit from allocating more than the file
    // holds. input.size still tells the full length, so a caller can see that bytes were left out.
    file.readMore(input.bytes, static_cast<std::size_t>(std::min<std::uintmax_t>(limit, file.size())));
    return input;
}

std::vector<byte> readWholeFile(const std::string& path, std::size_t limit, const std::string& what) {
    TInputFile file(path);
    // Refused before the vector grows, so an oversized file costs no memory.
    if (file.size() > limit) {
        failData(path + " is " + std::to_string(file.size()) + " bytes; " + what + " is at most " +
                 std::to_string(limit));
    }
    std::vector<byte> bytes;
    file.readMore(bytes, static_cast<std::size_t>(file.size()));
    return bytes;
}

std::string readTextFile(const std::string& path) {
    const std::vector<byte> bytes = readWholeFile(path, LARGEST_TEXT_FILE, "a text file isotool reads");
    return std::string(bytes.begin(), bytes.end());
}

void writeFileAtomically(const std::string& path, const std::vector<byte>& bytes) {
    // The new file takes the name's place by a rename, which would put it
    // over a device or a pipe as over a file (/dev/null, as root): only a
    // file, a link or nothing may hold the name.
    struct stat status {};
    // lstat looks at a link itself and not at its target, and the rename later replaces the link,
    // leaving the target alone.
    if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        failData(path + " is " + kindOf(status.st_mode) +
                 ", and isotool writes only files; nothing was written");
    const std::string temporary = temporaryName(path);
    // O_EXCL makes the open fail if the temporary name is taken, so nothing already there is
    // overwritten. It lies beside the target because a rename cannot cross file systems.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) failData("cannot write " + path + ": " + reason());
    // fsync runs only after a complete write, and the rename below needs both to have succeeded.
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // Saved at once, because close may set errno itself and the message must give the earlier
    // cause.
    const int write_error = errno;
    const bool closed = ::close(descriptor) == 0;
    const int close_error = errno;
    // std::filesystem's rename replaces an existing file on every system
    // (the C library's refuses to on Windows).
    std::error_code renamed;
    if (written && closed) std::filesystem::rename(utf8Path(temporary), utf8Path(path), renamed);
    if (!written || !closed || renamed) {
        const std::string why =
            renamed ? renamed.message() : std::strerror(written ? close_error : write_error);
        // Every failure after the open comes through here, so the temporary file is removed before
        // the exception leaves.
        std::remove(temporary.c_str());
        failData("cannot write " + path + ": " + why);
    }
}

std::vector<byte> bytesOfText(const std::string& text) { return {text.begin(), text.end()}; }

void writeTextAtomically(const std::string& path, const std::string& text) {
    writeFileAtomically(path, bytesOfText(text));
}

void makeFolder(const std::string& path) {
    // EEXIST says only that the name is taken, perhaps by a file, so isFolder decides.
    if (::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) {
        if (isFolder(path)) return;
        failData(path + " exists and is not a folder");
    }
    failData("cannot make the folder " + path + ": " + reason());
}

bool isFolder(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a folder counts as a folder; a missing path gives false.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    // An empty folder gives the bare name and not "/name", which would point at the root.
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // A path ending in a slash gives an empty name, so callers trim it first.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Trailing slashes are dropped first: "a/b/" gives "a", "/a" gives "/" and "a" gives ".". Both "/"
// and "." give themselves, so a loop climbing upwards must stop at them.
std::string parentFolder(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::size_t slash = trimmed.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : trimmed.substr(0, slash);
}
