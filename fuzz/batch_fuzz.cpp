// The image batch against drawing every image at once: hostile images and
// scenes, each drawn both ways, must leave the same bytes.
//
// Input: a mode byte, then images (count, then per image N in two bytes
// and N stream bytes; streams the loader would refuse are left out), then
// the scene:
//   mode even: a list of calls. Areas filled afterwards (a count, then x,
//     y, width and height in two bytes each), a byte of repeats (bits 0-2:
//     the calls are made 1 to 8 times) and of a clear (bits 3-7, c: when
//     not 0, clearDevice with colour 8c (c - 1) / 30 of the way through the
//     calls, after the last one for 31), then calls of five bytes: x and y
//     in two bytes each, the image (bit 7: passed without its shape; bit
//     6: a bar instead, at x and y, its width and height in the next two
//     bytes each, its colour bits 0 to 5 times 4). Drawn over a patterned
//     background.
//   mode odd: a whole frame. The images become the graphic data file's 48
//     records in turn, the rest of the input (repeated) the map file; the
//     program (isoview, or isoedit at an inset) starts on them as it does,
//     the main character is placed, and drawScroll draws the frame over a
//     patterned image, so that a pixel it leaves unwritten shows.
#include "fuzz/fuzz_support.h"
#include "graphics/batch/image_batch.h"
#include "graphics/graphic_data.h"
#include "graphics/image.h"
#include "graphics/image_format.h"
#include "graphics/image_shape.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "pc/pc.h"
#include "platform/video.h"
#include "render/scroll.h"
#include "tests/support/engine_reset.h"
#include "world/map.h"
#include "world/person.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t MOST_IMAGES = 16;
constexpr std::size_t MAP_BYTES = 30000;

struct input_T {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    unsigned byteOr(unsigned fallback) { return at < size ? data[at++] : fallback; }
    unsigned wordOr(unsigned fallback) {
        if (at + 2 > size) return fallback;
        at += 2;
        return readLe16(data + at - 2);
    }
};

// An image in a block of exactly its own size, so a read one byte past it
// is caught, with the shape the loader would keep beside it.
struct fuzz_image_T {
    std::unique_ptr<byte[]> block;
    std::unique_ptr<image_shape_T, void (*)(void*)> shape{nullptr, freeBlock};
    std::size_t size;
};

std::vector<fuzz_image_T> readImages(input_T& in) {
    std::vector<fuzz_image_T> images;
    const unsigned count = 1 + in.byteOr(0) % MOST_IMAGES;
    for (unsigned i = 0; i < count && in.at < in.size; ++i) {
        const auto length = static_cast<unsigned>(std::min<std::size_t>(in.wordOr(0), in.size - in.at));
        fuzz_image_T image;
        image.size = IMAGE_LENGTH_BYTES + length;
        image.block.reset(new byte[image.size]);
        writeLe16(image.block.get(), static_cast<word>(length));
        std::memcpy(image.block.get() + IMAGE_LENGTH_BYTES, in.data + in.at, length);
        in.at += length;
        if (length > LARGEST_STREAM ||
            !checkImageStream(image.block.get() + IMAGE_LENGTH_BYTES, static_cast<word>(length), nullptr)
                 .empty())
            continue;
        image.shape.reset(newImageShape(image.block.get()));
        if (!image.shape) fuzzFailure("no memory for a shape");
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<byte> wholeBuffer() {
    std::vector<byte> all;
    for (byte* block : virtual_buffer) all.insert(all.end(), block, block + BUFFER_LENGTH);
    return all;
}

struct call_T {
    word x, y;
    const fuzz_image_T* image;  // nullptr: a bar
    bool shaped;
    word width, height;
    byte color;
};

struct area_T {
    word x, y, width, height;
};

// A clearDevice before call `at` (none when `at` is past the end).
struct clear_T {
    std::size_t at;
    byte fill;
};

void scribble() {
    for (int y = 0; y < VIRTUAL_LINES; ++y)
        for (int x = 0; x < MAX_X_LINE; ++x) *pixelAddress(x, y) = static_cast<byte>(x * 7 + y * 3 + 1);
}

std::vector<byte> drawCalls(const std::vector<call_T>& calls, const std::vector<area_T>& areas,
                            const clear_T& clear, bool batched) {
    scribble();
    image_batching_enabled = batched;
    beginImageBatch();
    for (const area_T& a : areas) fillAfterImageBatch(a.x, a.y, a.width, a.height);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (i == clear.at) clearDevice(clear.fill);
        const call_T& call = calls[i];
        if (call.image == nullptr) bar(call.x, call.y, call.width, call.height, call.color);
        else
            putImage(call.x, call.y, call.image->block.get(),
                     call.shaped ? call.image->shape.get() : nullptr);
    }
    if (clear.at == calls.size()) clearDevice(clear.fill);
    endImageBatch();
    for (std::size_t a = 0; a < areas.size(); ++a)
        bar(areas[a].x, areas[a].y, areas[a].width, areas[a].height, static_cast<byte>(0xE0 + a));
    image_batching_enabled = true;
    return wholeBuffer();
}

void sceneOfCalls(input_T& in, const std::vector<fuzz_image_T>& images) {
    enginePowerOn({});
    for (int i = 0; i < MAX_BUFFER; ++i)
        if (!allocateVirtualBuffer(i)) fuzzFailure("no memory for the off-screen image");
    std::vector<area_T> areas(in.byteOr(0) % 11);
    for (area_T& a : areas)
        a = area_T{static_cast<word>(in.wordOr(0)), static_cast<word>(in.wordOr(0)),
                   static_cast<word>(in.wordOr(0)), static_cast<word>(in.wordOr(0))};
    const unsigned repeats_and_clear = in.byteOr(0);
    const unsigned repeats = 1 + repeats_and_clear % 8;
    const unsigned c = repeats_and_clear >> 3;
    std::vector<call_T> calls;
    while (in.at + 5 <= in.size) {
        const auto x = static_cast<word>(in.wordOr(0));
        const auto y = static_cast<word>(in.wordOr(0));
        const unsigned which = in.byteOr(0);
        if ((which & 0x40) != 0) {
            const auto width = static_cast<word>(in.wordOr(0));
            const auto height = static_cast<word>(in.wordOr(0));
            calls.push_back({x, y, nullptr, false, width, height, static_cast<byte>((which & 0x3F) * 4)});
        } else {
            calls.push_back({x, y, &images[(which & 0x3F) % images.size()], (which & 0x80) == 0, 0, 0, 0});
        }
    }
    std::vector<call_T> all;
    for (unsigned r = 0; r < repeats; ++r) all.insert(all.end(), calls.begin(), calls.end());
    const clear_T clear{c == 0 ? all.size() + 1 : (c - 1) * all.size() / 30, static_cast<byte>(8 * c)};
    if (drawCalls(all, areas, clear, true) != drawCalls(all, areas, clear, false))
        fuzzFailure("the batch left other bytes than drawing each image at once");
}

// _TAMO.DAT from the images, 48 records in turn after a palette.
std::vector<byte> graphicFile(const std::vector<fuzz_image_T>& images) {
    std::vector<byte> file(PALETTE_BYTES, 0x15);
    for (int r = 0; r < GRAPHIC_RECORDS; ++r) {
        const fuzz_image_T& image = images[static_cast<std::size_t>(r) % images.size()];
        file.insert(file.end(), image.block.get(), image.block.get() + image.size);
    }
    return file;
}

std::vector<byte> mapFile(input_T& in) {
    std::vector<byte> map_bytes(MAP_BYTES, 0);
    const std::size_t left = in.size - in.at;
    for (std::size_t i = 0; left > 0 && i < MAP_BYTES; ++i) map_bytes[i] = in.data[in.at + i % left];
    return map_bytes;
}

void sceneOfAFrame(input_T& in, unsigned mode, const std::vector<fuzz_image_T>& images) {
    const bool editor = (mode >> 1) % 6 != 0;
    const auto inset = static_cast<word>(editor ? (mode >> 1) % 6 - 1 : 0);
    const auto x = static_cast<int16>(static_cast<int>(in.byteOr(50)) % 110 - 5);
    const auto y = static_cast<int16>(static_cast<int>(in.byteOr(50)) % 110 - 5);
    const std::vector<byte> graphic_bytes = graphicFile(images);
    writeDataFile("_TAMO.DAT", graphic_bytes.data(), graphic_bytes.size());
    const std::vector<byte> map_bytes = mapFile(in);
    writeDataFile("MAP.DAT", map_bytes.data(), map_bytes.size());
    enginePowerOn({});
    program = editor ? &isoedit::PROGRAM : &isoview::PROGRAM;
    const run_result_T started =
        scriptRun([&] { editor ? isoedit::initializeProgram() : isoview::initializeProgram(); });
    if (started.exit_status != -1) fuzzFailure("sound files did not start the program");
    person[MAIN_CHARACTER]->setX(x);
    person[MAIN_CHARACTER]->setY(y);
    VIEW_INSET = inset;
    image_batching_enabled = false;
    scribble();
    drawScroll();
    const std::vector<byte> at_once = wholeBuffer();
    image_batching_enabled = true;
    scribble();
    drawScroll();
    if (wholeBuffer() != at_once)
        fuzzFailure("the batched frame differs from the frame drawn image by image");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input_T in{data, size};
    const unsigned mode = in.byteOr(0);
    const std::vector<fuzz_image_T> images = readImages(in);
    if (!images.empty()) {
        if (mode % 2 == 0) sceneOfCalls(in, images);
        else sceneOfAFrame(in, mode, images);
    }
    resetEngine();
    return 0;
}
