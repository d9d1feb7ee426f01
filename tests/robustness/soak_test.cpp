// isoedit under a long stream of random keystrokes, one per pass of its
// main loop, with Escape only at the end. After every pass: the persons
// stand inside the map, the person layer agrees with them (but for what a
// push that cannot climb back leaves), VIEW_INSET stays within 0..4, the
// edited heights within 0..4, and the off-screen image has not been
// written outside: its blocks are swapped for blocks between guard pages,
// so a stray write stops the test at once. Every F2 saves through a file
// service that checks the map it is given and writes nothing.
#include "platform/video.h"
#include "render/scroll.h"
#include "tests/programs/run_program.h"
#include "tests/support/fixture_files.h"
#include "world/map.h"
#include "world/person.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <random>

namespace {

// Seven blocks, each alone between two pages that may not be touched.
class TGuardedBlocks {
public:
    TGuardedBlocks() {
#ifdef _WIN32
        SYSTEM_INFO system{};
        GetSystemInfo(&system);
        m_page = system.dwPageSize;
#else
        m_page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
        m_stride = BUFFER_LENGTH + m_page;  // BUFFER_LENGTH is whole pages
        m_size = MAX_BUFFER * m_stride + m_page;
#ifdef _WIN32
        m_area = static_cast<byte*>(VirtualAlloc(nullptr, m_size, MEM_RESERVE, PAGE_NOACCESS));
        if (m_area == nullptr) throw std::runtime_error("VirtualAlloc failed");
        for (int i = 0; i < MAX_BUFFER; i++)
            VirtualAlloc(block(i), BUFFER_LENGTH, MEM_COMMIT, PAGE_READWRITE);
#else
        void* area = mmap(nullptr, m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area == MAP_FAILED) throw std::runtime_error("mmap failed");
        m_area = static_cast<byte*>(area);
        for (int i = 0; i < MAX_BUFFER; i++) mprotect(block(i), BUFFER_LENGTH, PROT_READ | PROT_WRITE);
#endif
    }
#ifdef _WIN32
    ~TGuardedBlocks() { VirtualFree(m_area, 0, MEM_RELEASE); }
#else
    ~TGuardedBlocks() { munmap(m_area, m_size); }
#endif
    TGuardedBlocks(const TGuardedBlocks&) = delete;
    TGuardedBlocks& operator=(const TGuardedBlocks&) = delete;
    byte* block(int i) const { return m_area + m_page + static_cast<std::size_t>(i) * m_stride; }

private:
    byte* m_area = nullptr;
    std::size_t m_page = 0, m_stride = 0, m_size = 0;
};

// Heights 0..4 and all six tiles, the persons near the middle.
fixture_map_T roughMap(std::mt19937& rng) {
    fixture_map_T map = fixtureMap(50, 50, 45, 52, 53, 47);
    std::uniform_int_distribution<int> height(0, 4), tile(0, 5);
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++) {
            map.set(x, y, 0, static_cast<byte>(tile(rng)));
            map.set(x, y, 1, static_cast<byte>(height(rng)));
        }
    }
    return map;
}

// Half arrows, a third edit commands, the rest keys without a command.
script_key_T randomKey(std::mt19937& rng, int pass) {
    static const char EDITS[] = "123456+-/*";
    static const char OTHERS[] = "0789aqz ,.=[\t\r";
    const auto r = static_cast<unsigned>(rng() % 12);
    if (r < 6) {
        switch (r % 4) {
        case 0: return keyArrowUp(pass);
        case 1: return keyArrowDown(pass);
        case 2: return keyArrowLeft(pass);
        default: return keyArrowRight(pass);
        }
    }
    if (r < 10) return keyChar(pass, EDITS[rng() % (sizeof EDITS - 1)]);
    if (r == 10) return {pass, 0, static_cast<byte>(0x3B + rng() % 10)};  // F1..F10
    return keyChar(pass, OTHERS[rng() % (sizeof OTHERS - 1)]);
}

bool sameCell(int j, int k) {
    return person[j]->returnX() == person[k]->returnX() && person[j]->returnY() == person[k]->returnY();
}

byte markAt(int x, int y) { return map->readMap(Emap_person, static_cast<int16>(x), static_cast<int16>(y)); }

bool sharesCell(int k) {
    for (int j = 1; j <= MAX_PERSON; j++) {
        if (j != k && sameCell(j, k)) return true;
    }
    return false;
}

// After a push that could not climb back two persons share a cell under
// one mark; when one of them steps off it clears that mark, and the other
// stands unmarked until its own next step.
bool irregular(int k) { return markAt(person[k]->returnX(), person[k]->returnY()) != k || sharesCell(k); }

long saves = 0;

// The saved map holds the tiles and heights in memory and names every
// person exactly once, on its own cell unless it shares that cell.
save_outcome_T checkSavedMap(const char* name, const char*, const byte* bytes, std::size_t length) {
    saves++;
    EXPECT_STREQ(name, "MAP.DAT");
    EXPECT_EQ(length, MAP_FILE_SIZE);
    int marks[MAX_PERSON + 1] = {};
    bool same_ground = true;
    for (int y = 0; y < MAX_MAP_Y; y++) {
        for (int x = 0; x < MAX_MAP_X; x++) {
            const byte* cell = bytes + (y * MAX_MAP_X + x) * MAP_CELL_BYTES;
            same_ground = same_ground && cell[Emap_tile] == map->m_map_data[y][x][Emap_tile] &&
                          cell[Emap_height] == map->m_map_data[y][x][Emap_height];
            if (cell[Emap_person] >= 1 && cell[Emap_person] <= MAX_PERSON) marks[cell[Emap_person]]++;
        }
    }
    EXPECT_TRUE(same_ground) << "save " << saves;
    for (int k = 1; k <= MAX_PERSON; k++) {
        EXPECT_EQ(marks[k], 1) << "save " << saves << " person " << k;
        const int own =
            (person[k]->returnY() * MAX_MAP_X + person[k]->returnX()) * MAP_CELL_BYTES + Emap_person;
        if (!sharesCell(k)) {
            EXPECT_EQ(bytes[own], k) << "save " << saves << " person " << k;
        }
    }
    return save_outcome_T{true, ""};
}

class TSoakWatch {
public:
    explicit TSoakWatch(int last_pass) : m_last_pass(last_pass) {}

    void pass(int n) {
        if (map == nullptr || ::testing::Test::HasFatalFailure()) return;
        if (n == 1) swapBlocks();
        checkPersons(n);
        ASSERT_LE(VIEW_INSET, 4U) << "pass " << n;
        ASSERT_LE(map->readMap(Emap_height, person[1]->returnX(), person[1]->returnY()), 4) << "pass " << n;
        if (n % 1000 == 0 || n == m_last_pass) checkWholeMap(n);
        if (n == m_last_pass) swapBlocks();  // the program frees its own blocks
        remember();
    }
    long irregularPasses() const { return m_irregular_passes; }

private:
    void swapBlocks() {
        for (int i = 0; i < MAX_BUFFER; i++) {
            std::swap(virtual_buffer[i], m_saved[i]);
            if (virtual_buffer[i] == nullptr) virtual_buffer[i] = m_guarded.block(i);
        }
    }

    void remember() {
        for (int k = 1; k <= MAX_PERSON; k++) {
            m_cells[k - 1][0] = person[k]->returnX();
            m_cells[k - 1][1] = person[k]->returnY();
            m_was_irregular[k - 1] = irregular(k);
            m_irregular_passes += m_was_irregular[k - 1] ? 1 : 0;
        }
        m_started = true;
    }

    void checkPersons(int n) {
        for (int k = 1; k <= MAX_PERSON; k++) {
            const int16 x = person[k]->returnX(), y = person[k]->returnY();
            ASSERT_TRUE(insideMap(x, y)) << "pass " << n << " person " << k;
            const byte mark = markAt(x, y);
            const bool named = mark == k || (mark >= 1 && mark <= MAX_PERSON && sameCell(mark, k));
            ASSERT_TRUE(named || (mark == 0 && m_started && m_was_irregular[k - 1]))
                << "pass " << n << " person " << k << " mark " << int(mark);
            // Every write of a pass lands next to where a person stood before it.
            for (int dy = -1; dy <= 1; dy++) {
                for (int dx = -1; dx <= 1; dx++) checkMark(m_cells[k - 1][0] + dx, m_cells[k - 1][1] + dy, n);
            }
        }
    }

    // A mark always names a person that stands on that cell.
    static void checkMark(int x, int y, int n) {
        const byte mark = markAt(x, y);
        if (mark == 0) return;
        ASSERT_LE(mark, MAX_PERSON) << "pass " << n;
        ASSERT_TRUE(person[mark]->returnX() == x && person[mark]->returnY() == y)
            << "pass " << n << " mark " << int(mark) << " at " << x << "," << y;
    }

    static void checkWholeMap(int n) {
        for (int y = 0; y < MAX_MAP_Y; y++) {
            for (int x = 0; x < MAX_MAP_X; x++) {
                checkMark(x, y, n);
                ASSERT_LE(map->m_map_data[y][x][Emap_height], 4) << "pass " << n;
                ASSERT_LE(map->m_map_data[y][x][Emap_tile], 5) << "pass " << n;
            }
        }
    }

    int m_last_pass;
    TGuardedBlocks m_guarded;
    byte* m_saved[MAX_BUFFER] = {};
    int16 m_cells[MAX_PERSON][2] = {};
    bool m_was_irregular[MAX_PERSON] = {};
    bool m_started = false;
    long m_irregular_passes = 0;
};

void soak(int keys, unsigned seed) {
    TDataFolder data;
    std::mt19937 rng(seed);
    data.write("_TAMO.DAT", fixtureGraphicData());
    data.write("MAP.DAT", roughMap(rng).bytes);
    const auto before = data.snapshot();
    script_T script;
    script.keys.reserve(static_cast<std::size_t>(keys) + 1);
    for (int pass = 2; pass < keys + 2; pass++) script.keys.push_back(randomKey(rng, pass));
    script.keys.push_back(keyEscape(keys + 2));
    script.max_passes = keys + 2;
    TSoakWatch watch(keys + 2);
    script.on_pass = [&watch](int n) { watch.pass(n); };
    saves = 0;
    setFileSaver(checkSavedMap);
    const run_result_T result = runIsoedit(script);
    setFileSaver(nullptr);
    resetEngine();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_FALSE(result.hung);
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.passes, keys + 2);
    EXPECT_EQ(data.snapshot(), before);
    EXPECT_GT(watch.irregularPasses(), 0) << "the walk never met a push that could not climb back";
    EXPECT_GT(saves, 0) << "the keys held no F2";
}

TEST(Soak, ThreeThousandKeys) { soak(3000, 1); }

// Run only where the suite runs at full speed (see CMakeLists.txt).
TEST(Soak, MillionKeys) { soak(1000000, 2); }

}  // namespace
