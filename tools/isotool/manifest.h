#pragma once
// manifest.txt: which PNG holds which record of the graphic data file.
//
//   # comment lines and blank lines are ignored
//   palette.png     16   16   palette        <- first: the 256 colours
//   tile-00.png     60   51   indexed        <- then the 48 records in file order
//   ...
//   person-23.png   10   20   index-grey
//   person-08.png   40   61   indexed   keep 149
//
// Width and height say what was exported; import takes each PNG's own size.
// "keep" names the indices a picture paints whose colour other palette
// entries share: when an editor turns the picture into colours, import
// knows which of those entries each such colour was.
#include <string>
#include <vector>

extern const char* const MANIFEST_NAME;    // "manifest.txt"
extern const char* const FORM_PALETTE;     // the palette swatch
extern const char* const FORM_INDEXED;     // indexed PNG, one colour-table slot transparent
extern const char* const FORM_INDEX_GREY;  // grey + alpha PNG whose greys are the indices

struct manifest_entry_T {
    std::string file;
    int width = 0;
    int height = 0;
    std::string form;
    std::vector<int> keep;
};

struct manifest_T {
    manifest_entry_T palette;
    std::vector<manifest_entry_T> images;  // 48, in file order
};

std::string manifestText(const manifest_T& manifest, const std::string& source);
// failData with the line that is wrong.
manifest_T readManifest(const std::string& folder);
// The same for the text of a manifest; `path` names it in messages.
manifest_T parseManifest(const std::string& text, const std::string& path);
