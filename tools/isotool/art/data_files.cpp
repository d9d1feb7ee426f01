/*
 * Joins palette, tile images and person images into the bytes of the graphic data file, and
 * gathers the person drawings that go into it. readPersons puts each drawing into the slot of its
 * number, and graphicDataBytes then writes the slots in that order. The image blocks carry no
 * number of their own, so their position alone tells them apart.
 */
#include "tools/isotool/art/data_files.h"

#include "base/utf8_path.h"
#include "tools/isotool/art/art_text.h"
#include "tools/isotool/art/tile_shape.h"

#include <algorithm>
#include <filesystem>

namespace {

void append(std::vector<byte>& out, const std::vector<byte>& block) {
    out.insert(out.end(), block.begin(), block.end());
}

}  // namespace

std::vector<byte> graphicDataBytes(const palette_T& palette, const ground_kinds_T& kinds,
                                   const std::vector<person_art_T>& persons) {
    std::vector<byte> out;
    for (const palette_data_T& entry : palette)
        out.insert(out.end(), {entry._RED, entry._GREEN, entry._BLUE});
    // Each kind yields four images, one per value of `edges`: kind 2 with edges 3 is tile block 2
    // * 4 + 3 = 11, counted from 0.
    for (const ground_kind_T& kind : kinds)
        for (int edges = 0; edges < 4; ++edges) append(out, encodeImage(makeTile(kind, edges)));
    for (const person_art_T& art : persons)
        for (const picture_T& picture : art.images) append(out, encodeImage(picture));
    return out;
}

std::vector<person_art_T> readPersons(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code fault;
    // If the folder cannot be opened, the iterator equals the end and the loop does not run; the
    // check of `fault` below then reports it.
    for (const auto& entry : std::filesystem::directory_iterator(utf8Path(folder), fault))
        if (entry.path().extension() == ".txt") paths.push_back(entry.path().string());
    if (fault) artFault(folder, "cannot be listed");
    // Directory order is unspecified. Sorting makes the same file get the blame on each run when a
    // person is drawn twice.
    std::sort(paths.begin(), paths.end());
    std::vector<person_art_T> persons(3);
    for (const std::string& path : paths) {
        person_art_T art = readPersonGrid(path);
        // An empty name marks a slot as still free, here and in the final check. The index relies
        // on readPersonGrid giving a number from 1 to 3.
        if (!persons[art.number - 1].name.empty())
            artFault(path, "person " + std::to_string(art.number) + " is drawn twice");
        persons[art.number - 1] = std::move(art);
    }
    for (int k = 0; k < 3; ++k)
        if (persons[k].name.empty()) artFault(folder, "no source for person " + std::to_string(k + 1));
    return persons;
}
