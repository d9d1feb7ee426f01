/*
 * Holds the pointer to the running program's rules, null until installed.
 */
#include "platform/program.h"

const program_T* program = nullptr;
