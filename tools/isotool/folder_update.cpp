/*
 * Puts a set of files into a folder by staging them first and renaming afterwards.
 * writeFilesTogether picks the path: updateFolder moves files one by one into a folder that
 * exists, and makeWholeFolder renames a complete staging folder to the missing name. Both go
 * through stageFiles, which cleans up after its own failures; later failures are caught, the
 * leftovers removed and the exception passed on. The order of `files` matters, since an index has
 * to be the last one.
 */
#include "tools/isotool/folder_update.h"

#include "base/utf8_path.h"
#include "tools/isotool/files.h"
#include "tools/isotool/tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::string reason() { return std::strerror(errno); }

// The leading dot hides the staging folder, and the process id keeps two runs at the same moment
// apart.
std::string stagingSuffix() { return ".isotool-" + std::to_string(::getpid()) + ".tmp"; }

// Flushing the folder asks for the renames themselves to reach the disk, as the files' own fsync
// covers their contents. It is a best effort: the files are in place by now, so a failure is not
// reported.
void flushFolder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// Takes the staging folder and what was written in it away again.
void removeStaging(const std::string& staging, const std::vector<output_file_T>& files) {
    // Files never written, or already moved out, simply fail to be removed. rmdir takes only an
    // empty folder, so it has to come after them.
    for (const output_file_T& file : files) std::remove(joinPath(staging, file.name).c_str());
    ::rmdir(staging.c_str());
}

void writeStaged(const std::string& path, const std::vector<byte>& bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // The message is the bare reason, because stageFiles catches it and adds the file's final
    // name, which the user knows, in place of the staging path.
    if (descriptor < 0) throw tool_failure_T{EXIT_DATA_PROBLEM, reason()};
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(descriptor, bytes.data() + done, ioCount(bytes.size() - done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write that returns 0 sets no errno, so the reason is spelled out here.
            const std::string why = wrote == 0 ? "nothing was written" : reason();
            ::close(descriptor);
            throw tool_failure_T{EXIT_DATA_PROBLEM, why};
        }
        done += static_cast<std::size_t>(wrote);
    }
    const bool flushed = ::fsync(descriptor) == 0;
    // Taken before close, which may change errno; it is used only when the flush was what failed.
    const std::string why = reason();
    if (::close(descriptor) != 0 || !flushed)
        throw tool_failure_T{EXIT_DATA_PROBLEM, flushed ? reason() : why};
}

// Writes every file into the staging folder, or leaves nothing there.
void stageFiles(const std::string& staging, const std::string& folder,
                const std::vector<output_file_T>& files) {
    // When mkdir fails there is nothing to clean up, and a folder already holding the staging name
    // is left untouched.
    if (::mkdir(staging.c_str(), 0777) != 0) failData("cannot write into " + folder + ": " + reason());
    for (const output_file_T& file : files) {
        try {
            writeStaged(joinPath(staging, file.name), file.bytes);
        } catch (const tool_failure_T& failure) {
            // The whole list is handed over, though the files after the failed one do not exist
            // yet.
            removeStaging(staging, files);
            failData("cannot write " + joinPath(folder, file.name) + ": " + failure.message + "; " + folder +
                     " is as it was");
        }
    }
}

// A name the new files take must hold nothing but a file (or a link) now.
void checkNames(const std::string& folder, const std::vector<output_file_T>& files) {
    for (const output_file_T& file : files) {
        const std::string path = joinPath(folder, file.name);
        struct stat status {};
        // lstat sees a link as a link, so even a link to a folder passes here and is itself
        // replaced by the new file.
        if (::lstat(path.c_str(), &status) != 0) continue;
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
            failData(path + " is " + (S_ISDIR(status.st_mode) ? "a folder" : "not a file") +
                     ", and the new file of that name cannot take its place; nothing was written");
        }
    }
}

void putInPlace(const std::string& staging, const std::string& folder, const output_file_T& file) {
    const std::string from = joinPath(staging, file.name), to = joinPath(folder, file.name);
    // std::filesystem's rename replaces an existing file on every system
    // (the C library's refuses to on Windows).
    std::error_code failed;
    // The error_code form reports failure without throwing std::filesystem's own exception, which
    // the callers' handlers for tool_failure_T would not catch.
    std::filesystem::rename(utf8Path(from), utf8Path(to), failed);
    if (!failed) return;
    failData("cannot put " + to + " in place: " + failed.message());
}

void updateFolder(const std::string& folder, const std::vector<output_file_T>& files, bool last_is_index) {
    checkNames(folder, files);
    const std::string staging = joinPath(folder, stagingSuffix());
    // Stands outside the try because stageFiles removes its own staging folder when it fails.
    stageFiles(staging, folder, files);
    try {
        if (last_is_index) {
            // files.back() needs at least one file, so a caller that sets last_is_index must not
            // pass an empty list.
            const std::string index = joinPath(folder, files.back().name);
            // ENOENT is fine: a folder that has had no index yet has nothing to take away.
            if (std::remove(index.c_str()) != 0 && errno != ENOENT)
                failData("cannot replace " + index + ": " + reason());
        }
        for (const output_file_T& file : files) putInPlace(staging, folder, file);
    } catch (const tool_failure_T&) {
        removeStaging(staging, files);
        throw;
    }
    ::rmdir(staging.c_str());
    flushFolder(folder);
}

// Makes the missing folders above `folder`, outermost first; returns those
// it made, innermost first, so that a failure can take them away again.
std::vector<std::string> makeParents(const std::string& folder) {
    std::vector<std::string> missing;
    // Climbs until a folder exists. For "a/b/c" with neither parent there, `missing` becomes
    // "a/b", "a"; the reverse walk below then makes "a" before "a/b".
    for (std::string up = parentFolder(folder); !isFolder(up); up = parentFolder(up)) {
        missing.push_back(up);
        // parentFolder gives these two back unchanged, so without the break the climb would never
        // end.
        if (up == "." || up == "/") break;
    }
    std::vector<std::string> made;
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0777) != 0) {
            // Saved before the rmdir calls, which may overwrite errno.
            const std::string why = reason();
            for (const std::string& m : made) ::rmdir(m.c_str());
            failData("cannot make the folder " + *it + ": " + why);
        }
        // Inserting at the front keeps the innermost folder first, the order in which rmdir finds
        // each one empty.
        made.insert(made.begin(), *it);
    }
    return made;
}

void makeWholeFolder(const std::string& folder, const std::vector<output_file_T>& files) {
    // Without the trim, "out/pics/" would have an empty base name. Trimmed, it stages in "out" as
    // ".pics.isotool-123.tmp" for process 123.
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string parent = parentFolder(trimmed);
    const std::string staging = joinPath(parent, "." + baseName(trimmed) + stagingSuffix());
    // The parents must exist before stageFiles can make the staging folder beside the target.
    const std::vector<std::string> parents = makeParents(trimmed);
    try {
        stageFiles(staging, folder, files);
        std::error_code failed;
        // One rename makes the folder appear with all its files at once.
        std::filesystem::rename(utf8Path(staging), utf8Path(trimmed), failed);
        if (failed) {
            const std::string why = failed.message();
            removeStaging(staging, files);
            failData("cannot make the folder " + folder + ": " + why);
        }
    } catch (const tool_failure_T&) {
        // Only folders made by this call are listed, so ones that were there before stay.
        for (const std::string& made : parents) ::rmdir(made.c_str());
        throw;
    }
    flushFolder(parent);
}

}  // namespace

void writeFilesTogether(const std::string& folder, const std::vector<output_file_T>& files,
                        folder_rule_T rule, bool last_is_index) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        if (!S_ISDIR(status.st_mode)) failData(folder + " exists and is not a folder");
        updateFolder(folder, files, last_is_index);
        return;
    }
    // Only ENOENT means the folder is missing; with another error, such as a denied search, making
    // it would be a guess.
    if (errno != ENOENT) failData("cannot use the folder " + folder + ": " + reason());
    if (rule == Efolder_must_exist)
        failData("the folder " + folder + " does not exist; make it first (mkdir " + folder + ")");
    makeWholeFolder(folder, files);
}

std::vector<std::string> pathsOf(const std::string& folder, const std::vector<output_file_T>& files) {
    std::vector<std::string> paths;
    for (const output_file_T& file : files) paths.push_back(joinPath(folder, file.name));
    return paths;
}
