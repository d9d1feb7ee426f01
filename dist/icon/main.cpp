// isoicon _TAMO.DAT OUT_DIR SIZE...: writes OUT_DIR/isoworld-SIZE.png for
// every size, the icon of the programs drawn from that graphic data file.
#include "dist/icon/icon.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: isoicon _TAMO.DAT OUT_DIR SIZE...\n");
        return 2;
    }
    const rgba_picture_T scene = renderIconScene(argv[1]);
    for (int i = 3; i < argc; i++) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 1 || size > 1024) {
            std::fprintf(stderr, "isoicon: a size is 1 to 1024 pixels, not \"%s\"\n", argv[i]);
            return 2;
        }
        const std::string path = std::string(argv[2]) + "/isoworld-" + argv[i] + ".png";
        std::string error;
        if (!writeRgbaPng(path, squareIcon(scene, static_cast<int>(size)), error)) {
            std::fprintf(stderr, "isoicon: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
