#pragma once
// The three persons of the world.
#include "base/types.h"

constexpr int MAX_PERSON = 3;
constexpr int PERSON_FRAME = 8;

class TPerson {
public:
    explicit TPerson(int16 number);

    static void* operator new(std::size_t bytes);
    static void operator delete(void* block);

    // HP and SP: hit points and spell points, the names the persons' table
    // uses; the naming check would have them lower case.
    // NOLINTNEXTLINE(readability-identifier-naming)
    void setParameter(const char* name, int16 HP, int16 SP, int16 level, int16 exp);
    byte* returnCharaTile() const;
    int returnCharaIndex() const;  // the index into object_data
    int16 returnNumber() const { return m_number; }
    int16 returnX() const { return m_x; }
    int16 returnY() const { return m_y; }
    int16 returnFace() const { return m_face; }
    int16 returnFaceCount() const { return m_face_count; }
    const char* returnName() const { return m_name; }
    void setX(int16 x) { m_x = x; }
    void setY(int16 y) { m_y = y; }
    void moveXY(int16 x1, int16 y1);
    void warpXY(int16 x, int16 y);
    int16 doAction();

private:
    int16 m_number;
    int16 m_x = 0;
    int16 m_y = 0;
    int16 m_face = 0;
    int16 m_face_count = 0;
    char m_name[17] = {};
    int16 m_hit_point = 0;
    int16 m_spell_point = 0;
    int16 m_level = 0;
    int16 m_experience = 0;
};

extern TPerson* person[MAX_PERSON + 1];
extern word MAIN_CHARACTER;

struct person_parameter_T {
    const char* name;
    int16 hit_point, spell_point, level, experience;
};
extern const person_parameter_T PERSON_PARAMETERS[MAX_PERSON + 1];  // entries 1..3

// Deletes persons 1..3 and empties the table (tests, between runs).
void releasePersons();
