#pragma once
// The text of `isotool --help`, also shown after a usage error.
extern const char* const USAGE_TEXT;
