#pragma once
// The text of `isotool --help`, also shown after a usage error without a
// known command.
#include <string>

extern const char* const USAGE_TEXT;
// The lines of USAGE_TEXT about one command, shown after its usage errors.
std::string commandUsage(const std::string& command);
