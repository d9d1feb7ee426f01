// isotool check FILE...: whether each file is a sound map or graphic data
// file, and every problem in words. A file named MAP.DAT or _TAMO.DAT (in
// any case) is taken for what its name says. Any other file is examined as
// both, and read as the one it fits better: fewer errors, and on a tie a
// map when it is exactly 30000 bytes, else graphic data.
#include "tools/isotool/commands/commands.h"
#include "tools/isotool/files.h"
#include "tools/isotool/graphic_file.h"
#include "tools/isotool/map_check.h"
#include "tools/isotool/printable_text.h"

#include "world/map.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

enum file_kind_T { Ekind_unknown, Ekind_map, Ekind_graphic_data };

file_kind_T kindByName(const std::string& path) {
    std::string name = baseName(path);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (name == "MAP.DAT") return Ekind_map;
    if (name == "_TAMO.DAT") return Ekind_graphic_data;
    return Ekind_unknown;
}

struct verdict_T {
    file_kind_T kind;
    findings_T findings;
    std::string reason;
};

verdict_T examineFile(const std::string& path) {
    const file_kind_T named = kindByName(path);
    const input_bytes_T input =
        readFileStart(path, named == Ekind_map ? MAP_FILE_SIZE : LARGEST_GRAPHIC_DATA_FILE);
    const std::vector<byte>& bytes = input.bytes;
    if (named == Ekind_map) return {Ekind_map, examineMap(bytes, input.size), "by its name"};
    graphic_file_T file;
    if (named == Ekind_graphic_data)
        return {Ekind_graphic_data, examineGraphicData(bytes, input.size, file), "by its name"};
    verdict_T as_map{Ekind_map, examineMap(bytes, input.size), "it fits a map better than graphic data"};
    verdict_T as_data{Ekind_graphic_data, examineGraphicData(bytes, input.size, file),
                      "it fits graphic data better than a map"};
    const int map_errors = as_map.findings.errors();
    const int data_errors = as_data.findings.errors();
    if (map_errors != data_errors) return map_errors < data_errors ? as_map : as_data;
    return input.size == MAP_FILE_SIZE ? as_map : as_data;
}

std::string count(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// True when the file is sound (warnings allowed).
bool report(const std::string& path, const verdict_T& verdict) {
    const char* kind = verdict.kind == Ekind_map ? "map" : "graphic data file";
    std::printf("%s: read as a %s (%s)\n", path.c_str(), kind, verdict.reason.c_str());
    for (const finding_T& f : verdict.findings.list) {
        std::printf("  %s: %s\n", f.severity == Eseverity_error ? "error" : "warning",
                    printableText(f.text).c_str());
    }
    const int errors = verdict.findings.errors();
    const int warnings = verdict.findings.warnings();
    if (errors == 0) {
        std::printf("%s: sound %s%s\n", path.c_str(), kind,
                    warnings == 0 ? "" : (", " + count(warnings, "warning")).c_str());
    } else {
        std::printf("%s: %s, %s\n", path.c_str(), count(errors, "error").c_str(),
                    count(warnings, "warning").c_str());
    }
    return errors == 0;
}

}  // namespace

int checkCommand(const arguments_T& arguments) {
    if (arguments.empty()) failUsage("check takes one or more data files");
    bool all_sound = true;
    for (const std::string& path : arguments) {
        try {
            all_sound = report(path, examineFile(path)) && all_sound;
        } catch (const tool_failure_T& failure) {
            std::printf("%s: %s\n", path.c_str(), printableText(failure.message).c_str());
            all_sound = false;
        }
    }
    return all_sound ? EXIT_SOUND : EXIT_DATA_PROBLEM;
}
