// Compares a picture of the window with the frame the engine drew.
//
//   frame_compare SHOT REFERENCE [SCALE]
//
// Both are binary PPMs; the reference is the 640 x 480 screen. The window
// shows it at a whole-number scale, centred, with black bars around it; the
// scale is the largest that fits the picture (or SCALE when given). Every
// emulated pixel must fill its whole square with exactly the reference's
// colour, and the bars must be black. When they differ, a second line
// gives the smallest box of frame pixels that holds every difference:
//
//   differences within x 120..519, y 450..478
//
// ("differences in the bars too" when a bar is not black), which is how a
// test finds what the window drew over the frame.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct picture_T {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

bool readPpm(const char* file, picture_T& picture) {
    std::ifstream in(file, std::ios::binary);
    std::string magic;
    int top = 0;
    in >> magic >> picture.width >> picture.height >> top;
    if (!in || magic != "P6" || top != 255 || picture.width <= 0 || picture.height <= 0) return false;
    in.get();
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
    return static_cast<std::size_t>(in.gcount()) == picture.rgb.size();
}

bool samePixel(const unsigned char* a, const unsigned char* b) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

struct box_T {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool in_bars = false;
};

// Counts the window's pixels that differ from what they should show; the
// first few are printed.
long countDifferences(const picture_T& shot, const picture_T& frame, int scale, box_T& box) {
    const int left = (shot.width - frame.width * scale) / 2;
    const int top = (shot.height - frame.height * scale) / 2;
    const unsigned char black[3] = {0, 0, 0};
    long differences = 0;
    for (int y = 0; y < shot.height; y++) {
        for (int x = 0; x < shot.width; x++) {
            const int fx = x - left < 0 ? -1 : (x - left) / scale;
            const int fy = y - top < 0 ? -1 : (y - top) / scale;
            const bool inside = fx >= 0 && fy >= 0 && fx < frame.width && fy < frame.height;
            const unsigned char* want = inside ? frame.at(fx, fy) : black;
            if (samePixel(shot.at(x, y), want)) continue;
            if (inside) {
                box.left = std::min(box.left, fx);
                box.right = std::max(box.right, fx);
                box.top = std::min(box.top, fy);
                box.bottom = std::max(box.bottom, fy);
            } else {
                box.in_bars = true;
            }
            if (differences++ < 5) {
                const unsigned char* got = shot.at(x, y);
                std::fprintf(stderr, "window (%d, %d) = %d %d %d, frame (%d, %d) = %d %d %d\n", x, y, got[0],
                             got[1], got[2], fx, fy, want[0], want[1], want[2]);
            }
        }
    }
    return differences;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: frame_compare SHOT REFERENCE [SCALE]\n");
        return 2;
    }
    picture_T shot, frame;
    if (!readPpm(argv[1], shot) || !readPpm(argv[2], frame)) {
        std::fprintf(stderr, "frame_compare: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    const int fits = std::min(shot.width / frame.width, shot.height / frame.height);
    const int scale = argc == 4 ? std::atoi(argv[3]) : fits;
    if (scale < 1 || scale > fits) {
        std::fprintf(stderr, "frame_compare: a %dx%d window cannot show the frame at scale %d\n", shot.width,
                     shot.height, scale);
        return 1;
    }
    box_T box;
    const long differences = countDifferences(shot, frame, scale, box);
    std::printf("window %dx%d, scale %d: %ld pixels differ\n", shot.width, shot.height, scale, differences);
    if (box.in_bars) std::printf("differences in the bars too\n");
    if (box.right >= 0)
        std::printf("differences within x %d..%d, y %d..%d\n", box.left, box.right, box.top, box.bottom);
    return differences == 0 ? 0 : 1;
}
