// The persons: creation, parameters and the image that shows them.
#include "world/person.h"

#include "graphics/graphic_data.h"
#include "pc/pc.h"
#include "platform/error.h"

TPerson* person[MAX_PERSON + 1] = {};
word MAIN_CHARACTER = 1;

const person_parameter_T PERSON_PARAMETERS[MAX_PERSON + 1] = {
    {"", 0, 0, 0, 0},
    {"Varkel", 100, 100, 10, 5000},
    {"Lumeth", 20, 20, 3, 500},
    {"Odrina", 50, 80, 5, 2000},
};

TPerson::TPerson(int16 number) : m_number(number) {}

void* TPerson::operator new(std::size_t bytes) {
    return allocateOrFail(bytes, "Person Allocation Error", "TPerson");
}

void TPerson::operator delete(void* block) { freeBlock(block); }

// HP and SP as in the persons' table (see person.h).
// NOLINTNEXTLINE(readability-identifier-naming)
void TPerson::setParameter(const char* name, int16 HP, int16 SP, int16 level, int16 exp) {
    constexpr int NAME_LENGTH = sizeof m_name - 1;
    int i = 0;
    for (; name != nullptr && i < NAME_LENGTH && name[i] != '\0'; i++) m_name[i] = name[i];
    m_name[i] = '\0';
    m_hit_point = HP;
    m_spell_point = SP;
    m_level = level;
    m_experience = exp;
}

// Eight images per person: frame 0 in the four facings, then frame 1.
int TPerson::returnCharaIndex() const { return (m_number - 1) * PERSON_FRAME + m_face_count * 4 + m_face; }

// A number without images of its own shows nothing rather than a
// neighbour's picture or memory past the table.
byte* TPerson::returnCharaTile() const {
    const int index = returnCharaIndex();
    if (index < 0 || index >= MAX_CHARA) return nullptr;
    return object_data[index];
}

void releasePersons() {
    for (int k = 1; k <= MAX_PERSON; k++) {
        delete person[k];
        person[k] = nullptr;
    }
}
