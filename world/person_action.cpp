// A person's turn in a pass of the main loop: the player's key, or a chase step.
#include "platform/keyboard.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "world/person.h"

namespace {

// The arrows walk; every other key is left to the program.
void walkByKey(TPerson& self, int16 key_code) {
    switch (key_code) {
    case _UP_KEY: self.moveXY(0, -1); break;
    case _DOWN_KEY: self.moveXY(0, 1); break;
    case _LEFT_KEY: self.moveXY(-1, 0); break;
    case _RIGHT_KEY: self.moveXY(1, 0); break;
    default: break;
    }
}

}  // namespace

int16 TPerson::doAction() {
    if (m_number == MAIN_CHARACTER) {
        const int16 key_code = getKey();
        walkByKey(*this, key_code);
        if (program == nullptr || program->main_character_key == nullptr) return key_code;
        return program->main_character_key(*this, key_code);
    }
    const TPerson& main_character = *person[MAIN_CHARACTER];
    int16 dx = sign(static_cast<int16>(main_character.returnX() - m_x));
    int16 dy = sign(static_cast<int16>(main_character.returnY() - m_y));
    // A chaser steps along one axis only; chance picks which.
    if (dx != 0 && dy != 0) {
        if (random(2) == 0) {
            dx = 0;
        } else {
            dy = 0;
        }
    }
    moveXY(dx, dy);
    return 0;
}
