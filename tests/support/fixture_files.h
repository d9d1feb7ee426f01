#pragma once
// Small data files for program tests: written into a fresh temporary
// folder that becomes the current directory for the test.
#include "base/types.h"
#include "base/utf8_path.h"

#include <string>
#include <vector>

// What the system says of a full disk ("No space left on device").
std::string fullDiskReason();

// A new folder in the system's temporary folder, named `prefix` and a
// random number, that only this user may use; its path.
std::string makeTemporaryFolder(const std::string& prefix);

// A temporary folder made the current directory; the old one is restored
// and the folder removed when it goes away.
class TDataFolder {
public:
    TDataFolder();
    ~TDataFolder();
    TDataFolder(const TDataFolder&) = delete;
    TDataFolder& operator=(const TDataFolder&) = delete;

    const std::string& path() const { return m_path; }
    void write(const std::string& name, const std::vector<byte>& bytes) const;
    std::vector<byte> read(const std::string& name) const;
    // Every file's name and contents, to show that nothing was written.
    std::vector<std::pair<std::string, std::vector<byte>>> snapshot() const;

private:
    std::string m_path;
    std::string m_previous;
};

// Takes away the write permission of a folder while it lives. Root passes
// every permission, so a process running as root acts as the user nobody
// meanwhile (its effective ids only, given back at the end). active() is
// false when that cannot be arranged.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const std::string& path);
    ~TReadOnlyFolder();
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;
    bool active() const { return m_active; }

private:
    std::string m_path;
    bool m_was_root = false;
    bool m_active = false;
};

// A graphic data file: a grey-ramp palette, 24 tiles (a 60 x 51 block in the
// tile's own colour 1 + index) and 24 persons (a 10 x 20 block in 100 + index).
// With `one_look_per_person` all eight images of a person are alike (colour
// 100 + person), so a frame shows where persons stand but not their facing
// or step, which no map file holds.
std::vector<byte> fixtureGraphicData(bool one_look_per_person = false);

// A 30000-byte map of tile 3 at height 0, with the persons 1, 2, 3 at the given cells.
struct fixture_map_T {
    std::vector<byte> bytes = std::vector<byte>(30000, 0);
    fixture_map_T();
    void set(int x, int y, int attribute, byte value) { bytes[y * 300 + x * 3 + attribute] = value; }
    byte get(int x, int y, int attribute) const { return bytes[y * 300 + x * 3 + attribute]; }
};
fixture_map_T fixtureMap(int x1 = 50, int y1 = 50, int x2 = 45, int y2 = 52, int x3 = 53, int y3 = 47);
