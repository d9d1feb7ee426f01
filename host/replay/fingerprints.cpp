#include "host/replay/fingerprints.h"

#include "host/replay/crc32.h"
#include "pc/pc.h"

#include <cstdio>

file_print_T printOfFile(const char* name) {
    file_print_T print;
    std::FILE* file = dosOpenForReading(name);
    if (file == nullptr) return print;
    byte chunk[65536];
    std::size_t got = 0;
    std::uint64_t size = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        print.crc = crc32Update(print.crc, chunk, got);
        size += got;
    }
    const bool read_whole = std::ferror(file) == 0;
    std::fclose(file);
    // A file that cannot be read through, or of 4 GB and more, is no data
    // file the engine could use: it counts as one that is not there.
    if (!read_whole || size > 0xFFFFFFFFU) return file_print_T{};
    print.present = true;
    print.size = static_cast<std::uint32_t>(size);
    return print;
}

std::uint32_t screenCrc() {
    const std::uint32_t screen =
        crc32Update(0, videoMemory(), static_cast<std::size_t>(MODE_101_WIDTH) * MODE_101_HEIGHT);
    return crc32Update(screen, colourTable(), 256 * 3);
}
