#pragma once
// Writing several files into one folder as one change (export's pictures
// and manifest, build's two data files): all of them, or none.
//
// Every file is first written in full, and flushed to disk, in a staging
// folder next to its place: a new sibling folder when the folder does not
// exist yet (renamed into place at the end), else a hidden folder inside it.
// Only then are the files renamed over the old ones, which needs no room
// on the disk. A name in the folder taken by anything but a file is refused
// before anything is written. When the last file indexes the others (a
// manifest), the old one is taken away first and the new one put in last,
// so the folder never holds an index over a mix of old and new files.
#include "base/types.h"

#include <string>
#include <vector>

struct output_file_T {
    std::string name;  // a plain name within the folder
    std::vector<byte> bytes;
};

enum folder_rule_T {
    Efolder_must_exist,   // a missing folder is an error
    Efolder_may_be_made,  // a missing folder is made, whole, with the files (and any missing above it)
};

void writeFilesTogether(const std::string& folder, const std::vector<output_file_T>& files,
                        folder_rule_T rule, bool last_is_index);
// Each file's path in the folder, in the order given, for reportWritten.
std::vector<std::string> pathsOf(const std::string& folder, const std::vector<output_file_T>& files);
