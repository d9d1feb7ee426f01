#pragma once
// What a save's steps (file_save.cpp) ask of the system's files, kept
// apart from the steps: save_files_posix.cpp for Linux and the other POSIX
// systems. Every call that can fail returns 0 or an errno value.
#include "base/types.h"

#include <cstddef>
#include <string>

// A new file being written for a save. Until it is named it may have no
// name at all (Linux's O_TMPFILE): a process that dies then leaves nothing.
struct hidden_file_T {
    int handle = -1;
    bool named = false;  // `path` names it on the disk
    std::string path;    // its hidden name beside the file it is to become
};

// How `path` stands: `exists` false when nothing has that name, else
// `regular` for a plain file, whose permission bits are `mode`.
int lookAt(const std::string& path, bool& exists, bool& regular, unsigned& mode);

// A new file meant to take `path`'s place, open for writing. With `unnamed`
// it has no name until nameHidden where the system has such files; else,
// or where it has not, it is made under the hidden name ".NAME.<process
// number>.tmp" beside `path`, which is taken from a dead process of the
// same number if need be. `file.path` is that hidden name in either case.
int createHidden(const std::string& path, bool unnamed, hidden_file_T& file);
// Writes up to `length` bytes: how many (at least one), or -1 with errno.
long writeSome(hidden_file_T& file, const byte* bytes, std::size_t length);
int setMode(hidden_file_T& file, unsigned mode);
int flushToDisk(hidden_file_T& file);
// An unnamed file gets its hidden name (a named one has it already).
int nameHidden(hidden_file_T& file);
int closeHidden(hidden_file_T& file);
// Closes the file when it is open and removes its hidden name when it has one.
void discardHidden(hidden_file_T& file);

// `from` takes `to`'s name in one step, replacing what was there.
int renameOver(const std::string& from, const std::string& to);
// Best effort: the folder's entries (the renames) onto the disk.
void flushFolderOf(const std::string& path);
// `path`'s folder as a full path without links, "" when it cannot be told.
std::string fullFolderOf(const std::string& path);

// Reading the file whose bytes become the backup.
int openToRead(const std::string& path, int& handle);
long readSome(int handle, byte* bytes, std::size_t length);  // 0 at the end, -1 with errno
int closeRead(int handle);                                   // a read's error may come only now

// Hidden files that saves beside `path` left when their process ended in
// the middle (killed, the power gone): the regular files ".NAME.<n>.tmp"
// beside it whose process n no longer runs are removed. Others' files, and
// those of processes that still run, are left alone.
void removeLeftoversBeside(const std::string& path);
