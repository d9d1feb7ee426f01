// The editing commands of the main character: they act on the cell it stands
// on. F2, Ctrl+Z and Ctrl+Y are keys like any other for persons 2 and 3.
#include "isoedit/history.h"
#include "isoedit/isoedit.h"
#include "platform/keyboard.h"
#include "render/scroll.h"
#include "world/map.h"
#include "world/person.h"

namespace isoedit {

namespace {

constexpr byte MAX_EDIT_HEIGHT = 4;
constexpr word MAX_VIEW_INSET = 4;

// A changed cell is on the screen before persons 2 and 3 take their step.
// Writing the value a cell already holds is no edit to save or to undo.
void writeAndShow(TMapAttribute attribute, const TPerson& self, byte value) {
    const int16 x = self.returnX();
    const int16 y = self.returnY();
    const byte before = map->m_map_data[y][x][attribute];
    map->writeMap(attribute, x, y, value);
    if (before != value) noteEdit({x, y, attribute, before, value});
    drawScroll();
}

}  // namespace

int16 runCommand(TPerson& self, int16 key_code) {
    const byte height = map->readMap(Emap_height, self.returnX(), self.returnY());
    switch (key_code) {
    case _ESC_KEY: return _ESC_KEY;
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6': writeAndShow(Emap_tile, self, static_cast<byte>(key_code - '1')); break;
    case '+':
        if (height < MAX_EDIT_HEIGHT) writeAndShow(Emap_height, self, static_cast<byte>(height + 1));
        break;
    case '-':
        if (height > 0) writeAndShow(Emap_height, self, static_cast<byte>(height - 1));
        break;
    case '/':
        if (VIEW_INSET < MAX_VIEW_INSET) VIEW_INSET++;
        break;
    case '*':
        if (VIEW_INSET > 0) VIEW_INSET--;
        break;
    case _F2_KEY: saveMap(); break;
    case _CTRL_Z_KEY: undoEdit(); break;
    case _CTRL_Y_KEY: redoEdit(); break;
    default: break;
    }
    showStatus(self);
    return 0;
}

}  // namespace isoedit
