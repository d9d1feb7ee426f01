// How a person moves: one step under the climbing rule, or a jump.
#include "world/map.h"
#include "world/person.h"

namespace {

// A person climbs at most this many height units in one step.
constexpr int MAX_CLIMB = 2;

int16 faceOf(int16 x1, int16 y1, int16 face) {
    if (y1 < 0) face = 2;
    if (y1 > 0) face = 1;
    if (x1 < 0) face = 0;
    if (x1 > 0) face = 3;
    return face;
}

}  // namespace

void TPerson::moveXY(int16 x1, int16 y1) {
    m_face = faceOf(x1, y1, m_face);
    m_face_count = static_cast<int16>((m_face_count + 1) % 2);
    const int bx = m_x + x1;
    const int by = m_y + y1;
    if (bx < 0 || by < 0 || bx >= MAX_MAP_X || by >= MAX_MAP_Y) return;
    const int16 ax = m_x;
    const int16 ay = m_y;
    map->writeMap(Emap_person, ax, ay, 0);
    const int height_a = map->readMap(Emap_height, ax, ay);
    const int height_b = map->readMap(Emap_height, static_cast<int16>(bx), static_cast<int16>(by));
    if (height_b <= height_a + MAX_CLIMB) {
        m_x = static_cast<int16>(bx);
        m_y = static_cast<int16>(by);
        const byte o = map->readMap(Emap_person, m_x, m_y);
        if (o >= 1 && o <= MAX_PERSON) {
            // Only the main character pushes; the one it walks into steps
            // back the way it came, from wherever that person stands.
            if (m_number == MAIN_CHARACTER) {
                if (person[o] != nullptr) person[o]->moveXY(static_cast<int16>(-x1), static_cast<int16>(-y1));
            } else {
                m_x = ax;
                m_y = ay;
            }
        }
    }
    map->writeMap(Emap_person, m_x, m_y, static_cast<byte>(m_number));
}

void TPerson::warpXY(int16 x, int16 y) {
    if (!insideMap(x, y)) return;
    if (insideMap(m_x, m_y)) map->writeMap(Emap_person, m_x, m_y, 0);
    m_x = x;
    m_y = y;
    map->writeMap(Emap_person, x, y, static_cast<byte>(m_number));
}
