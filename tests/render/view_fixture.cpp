/*
 * Builds a small engine world for view tests and predicts which cells a frame reads and where they
 * land. setUpView selects one of two constant program descriptions and creates the buffers,
 * persons and map, so it has to run before the other helpers that use them. The expected centre is
 * worked out at call time from program, VIEW_INSET and the main character's position, so moving
 * that character shifts where later setCell calls write.
 */
#include "tests/render/view_fixture.h"

#include "graphics/graphic_data.h"
#include "graphics/image_shape.h"
#include "pc/pc.h"
#include "platform/video.h"
#include "tests/support/engine_reset.h"
#include "world/map.h"
#include "world/person.h"

#include <cstdlib>
#include <cstring>

namespace {

// The tests write the cells themselves; a missing MAP.DAT only empties the store.
void emptyStore(TMap& store) { std::memset(store.m_map_data, 0, sizeof store.m_map_data); }

program_T viewerLike() {
    program_T p{};
    p.name = "isoview";
    p.shift_fallback = 16;
    p.error_exit_status = 1;
    p.file_not_found = "File not found.";
    p.editor_view = false;
    p.make_missing_map = emptyStore;
    return p;
}

program_T editorLike() {
    // Starts from the viewer's values, so a field not set below, such as make_missing_map, is the
    // same in both programs.
    program_T p = viewerLike();
    p.name = "isoedit";
    p.shift_fallback = 15;
    p.before_error_message = closeGraph;
    p.error_exit_status = 0;
    p.file_not_found = "File not found : TAMO.DAT";
    p.runtime_errors = true;
    p.editor_view = true;
    return p;
}

const program_T VIEWER = viewerLike();
const program_T EDITOR = editorLike();

}  // namespace

void setUpView(const view_case_T& view) {
    enginePowerOn(script_T{});
    program = view.editor ? &EDITOR : &VIEWER;
    clearGraphicData();
    for (int block = 0; block < MAX_BUFFER; block++) {
        if (!allocateVirtualBuffer(block)) std::abort();
    }
    clearDevice(0);
    // Person numbers start at 1 and index PERSON_PARAMETERS directly. The persons must exist
    // before placeMainCharacter dereferences one.
    for (int k = 1; k <= MAX_PERSON; k++) {
        person[k] = new TPerson(static_cast<int16>(k));
        const person_parameter_T& p = PERSON_PARAMETERS[k];
        person[k]->setParameter(p.name, p.hit_point, p.spell_point, p.level, p.experience);
    }
    map = new TMap();
    placeMainCharacter(PLAYER_X, PLAYER_Y);
    VIEW_INSET = view.inset;
}

void tearDownView() {
    resetEngine();
    program = nullptr;
}

byte* installImage(byte*& entry, image_shape_T*& shape, const std::vector<byte>& block) {
    freeBlock(entry);
    freeBlock(shape);
    entry = static_cast<byte*>(allocateBlock(block.size()));
    if (entry == nullptr) std::abort();
    std::memcpy(entry, block.data(), block.size());
    // The shape is built from the installed copy, not from the caller's vector, so block may be a
    // temporary.
    shape = newImageShape(entry);
    if (shape == nullptr) std::abort();
    return entry;
}

void placeMainCharacter(int16 x, int16 y) {
    person[MAIN_CHARACTER]->setX(x);
    person[MAIN_CHARACTER]->setY(y);
}

void fillMap(byte tile, byte height, byte standing) {
    for (auto& row : map->m_map_data) {
        for (auto& cell : row) {
            cell[Emap_tile] = tile;
            cell[Emap_height] = height;
            cell[Emap_person] = standing;
        }
    }
}

// With the main character at (50, 50) in the viewer the centre is (53, 57), so offset (-7, 6)
// writes map cell (46, 63).
void setCell(int16 x, int16 y, byte tile, byte height, byte standing) {
    const offset_T c = expectedCentre();
    const auto cx = static_cast<int16>(c.x + x);
    const auto cy = static_cast<int16>(c.y + y);
    map->writeMap(Emap_tile, cx, cy, tile);
    map->writeMap(Emap_height, cx, cy, height);
    map->writeMap(Emap_person, cx, cy, standing);
}

offset_T expectedCentre() {
    const bool narrowest = program->editor_view && VIEW_INSET == 4;
    const TPerson& p = *person[MAIN_CHARACTER];
    return {static_cast<int16>(p.returnX() + (narrowest ? 4 : 3)),
            static_cast<int16>(p.returnY() + (narrowest ? 6 : 7))};
}

int16 expectedRadius() { return static_cast<int16>(program->editor_view ? 20 - VIEW_INSET : 20); }

std::vector<offset_T> cellsRead(int16 radius) {
    std::vector<offset_T> cells;
    for (int y = -radius; y <= radius; y++) {
        const int wide = radius - std::abs(y);
        for (int x = wide; x >= -wide; x--) {
            // Radius 1 leaves just (0, -1) and (-1, 0); radius 0 leaves an empty list.
            if (x + y <= -1) cells.push_back({static_cast<int16>(x), static_cast<int16>(y)});
        }
    }
    return cells;
}

// A step in x + y is 30 columns and a step in y - x is 14 lines: cell (-7, 6) gives (600 - 30, 294
// + 14 * 13) = (570, 476).
axis_T referencePoint(offset_T cell) {
    return {static_cast<int16>(600 + 30 * (cell.x + cell.y)),
            static_cast<int16>(294 + 14 * (cell.y - cell.x))};
}
