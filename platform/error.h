#pragma once
// The fatal exits of the system.
#include "base/types.h"

#include <cstddef>
#include <cstdio>

// Prints the message and a line end and ends the program (see program_T).
[[noreturn]] void occurError(const char* message);
// The program's file-not-found message through occurError, after which
// standard error names the data file that could not be opened and the folder
// it was looked for in.
[[noreturn]] void occurFileNotFound(const char* file_name);
// That one line on standard error alone: "<program>: cannot open <file> in
// <folder>", or "<program>: cannot open <path>" for a name with its folder.
void reportUnopenedFile(const char* file_name);
// Closes a data file once it is read whole. A close that fails (a read
// error the system tells only now) is said on standard error,
// "<program>: closing <file> failed: <reason>"; what was read stands, and
// the program goes on.
void closeDataFile(std::FILE* file, const char* file_name);
// "Runtime error <code> at <place>." and exit status <code> (isoedit's run time).
[[noreturn]] void runTimeError(int code, const char* place);

constexpr int RUNTIME_READ_ERROR = 100;
constexpr int RUNTIME_OUT_OF_MEMORY = 203;

// A start-up allocation: the block, or the program's own failure
// (isoedit: run-time error 203 at `place`; isoview: occurError(message)).
void* allocateOrFail(std::size_t bytes, const char* message, const char* place);
