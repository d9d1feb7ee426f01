// Squaring and scaling the scene: repeat every pixel k times (k the
// smallest whole number that reaches the target), then average areas with
// exact fractional coverage, weighting colour by alpha so transparent
// pixels lend no colour to the edges.
#include "dist/icon/icon.h"

#include <algorithm>
#include <cmath>

namespace {

// Colour premultiplied by alpha, in floating point.
struct sample_T {
    double r = 0, g = 0, b = 0, a = 0;
};

sample_T sampleAt(const rgba_picture_T& picture, int x, int y) {
    const byte* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    const double a = p[3] / 255.0;
    return {p[0] * a, p[1] * a, p[2] * a, a};
}

// The source square of side `side` (the picture centred in it), sampled
// at whole source pixel (x, y); outside the picture it is transparent.
sample_T squareSample(const rgba_picture_T& picture, int side, int x, int y) {
    const int px = x - (side - picture.width) / 2;
    const int py = y - (side - picture.height) / 2;
    if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) return {};
    return sampleAt(picture, px, py);
}

}  // namespace

rgba_picture_T squareIcon(const rgba_picture_T& picture, int size) {
    const int side = std::max(picture.width, picture.height);
    const int repeat = std::max(1, (size + side - 1) / side);
    const double scale = static_cast<double>(side * repeat) / size;  // repeated pixels per icon pixel
    rgba_picture_T icon;
    icon.width = icon.height = size;
    icon.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    for (int oy = 0; oy < size; oy++) {
        for (int ox = 0; ox < size; ox++) {
            sample_T sum;
            const double y0 = oy * scale, y1 = (oy + 1) * scale;
            const double x0 = ox * scale, x1 = (ox + 1) * scale;
            for (int ry = static_cast<int>(y0); ry < static_cast<int>(std::ceil(y1)); ry++) {
                const double wy = std::min<double>(ry + 1, y1) - std::max<double>(ry, y0);
                for (int rx = static_cast<int>(x0); rx < static_cast<int>(std::ceil(x1)); rx++) {
                    const double w = wy * (std::min<double>(rx + 1, x1) - std::max<double>(rx, x0));
                    const sample_T s = squareSample(picture, side, rx / repeat, ry / repeat);
                    sum.r += s.r * w, sum.g += s.g * w, sum.b += s.b * w, sum.a += s.a * w;
                }
            }
            const double area = scale * scale;
            byte* out = &icon.rgba[(static_cast<std::size_t>(oy) * size + ox) * 4];
            const double alpha = sum.a / area;
            if (alpha <= 0) continue;
            out[0] = static_cast<byte>(std::lround(std::min(255.0, sum.r / sum.a)));
            out[1] = static_cast<byte>(std::lround(std::min(255.0, sum.g / sum.a)));
            out[2] = static_cast<byte>(std::lround(std::min(255.0, sum.b / sum.a)));
            out[3] = static_cast<byte>(std::lround(std::min(255.0, alpha * 255.0)));
        }
    }
    return icon;
}
