// The editing commands of the main character: they act on the cell it stands on.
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
// Writing the value a cell already holds is no edit to save.
void writeAndShow(TMapAttribute attribute, const TPerson& self, byte value) {
    if (map->m_map_data[self.returnY()][self.returnX()][attribute] != value) noteEdit();
    map->writeMap(attribute, self.returnX(), self.returnY(), value);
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
    default: break;
    }
    return 0;
}

}  // namespace isoedit
