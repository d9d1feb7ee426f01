#pragma once
// What each system does its own way for the settings file.
#include "base/utf8_path.h"

#include <string>

// Between a folder and a name in a path.
extern const char* const SEPARATOR;

// Makes the folder, and those above it that are missing; false with the
// reason when it cannot.
bool makeSettingsFolder(const std::string& folder, std::string& problem);
