#pragma once
// What the Tiled tests share: worlds to export, Tiled's own programs run
// the way a user's desktop would (offscreen, in a home of their own), and
// the map text edited the way Tiled writes it.
#include "base/types.h"
#include "tests/isotool/tool_runner.h"

#include <string>
#include <vector>

std::vector<byte> shippedMapBytes();
std::vector<byte> shippedGraphicBytes();
// The world isoedit makes up without MAP.DAT.
std::vector<byte> generatedWorld();
// A sound map with every kind of byte the tilesets cannot show: tiles above
// 5, heights above 4 (and 255), person bytes above 3, person 2 in two
// cells and person 3 in none.
std::vector<byte> oddMap();

// Writes world/_TAMO.DAT (the shipped one) and world/MAP.DAT into the
// current folder and exports them into tiled/; the test fails when the
// export does.
void exportWorld(const std::vector<byte>& map_bytes);
// tiled-import of a map into back/: the MAP.DAT it wrote (empty when none).
std::vector<byte> importedMap(const std::string& map_file, tool_result_T* result = nullptr);

// tiled or tmxrasterizer with these arguments, offscreen, HOME, the XDG
// folders and XDG_RUNTIME_DIR in the current folder, so the user's home
// stays as it was: the exit status (124 when it hung).
int runTiledProgram(const std::string& tiled_program, const std::vector<std::string>& arguments);

std::string readText(const std::string& path);
void writeText(const std::string& path, const std::string& text);
// `text` with its first `from` replaced; the test fails when there is none.
std::string replaced(const std::string& text, const std::string& from, const std::string& to);
// The text between <data ...> and </data> of a layer of the exported map.
std::string layerData(const std::string& tmx, const std::string& layer);
// The exported map with a layer's CSV data (the whole <data> element) swapped for `data`.
std::string withLayerData(const std::string& tmx, const std::string& layer, const std::string& data);
// The 10000 ids of a CSV layer, and back.
std::vector<std::uint32_t> csvIds(const std::string& csv);
std::string csvOfIds(const std::vector<std::uint32_t>& ids);

inline byte& cellOf(std::vector<byte>& bytes, int x, int y, int attribute) {
    return bytes[y * 300 + x * 3 + attribute];
}
inline int layerIndex(int x, int y) { return (99 - x) * 100 + y; }

// The tool run with its largest resident memory measured, in MiB.
struct measured_run_T {
    tool_result_T result;
    long peak_mib = 0;
};
measured_run_T runToolMeasured(const std::vector<std::string>& arguments);
