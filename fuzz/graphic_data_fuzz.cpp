// The graphic data file as the programs read it, then every image it was
// allowed to load drawn at the corners and edges of the off-screen image.
//
// Each image is drawn from a copy in a block of exactly its own size, so a
// read one byte past its stream is caught, not hidden by the loader's
// page-rounded blocks.
#include "fuzz/fuzz_support.h"
#include "graphics/graphic_data.h"
#include "graphics/image.h"
#include "graphics/image_shape.h"
#include "isoedit/isoedit.h"
#include "isoview/isoview.h"
#include "platform/video.h"
#include "tests/support/engine_reset.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

const word XS[] = {0, 1, 29, 30, 300, 570, 580, 599, 600, 610, 620, 630, 639, 640, 0xFFFF, 0xFFC4};
const word YS[] = {0, 1, 32, 63, 64, 383, 384, 400, 420, 440, 446, 447, 448, 0xFFFF, 0xFFCD};

// The shape the loader measured goes with the copy: it was measured from
// the same bytes, and the copy is what is drawn.
void drawEverywhere(const byte* image, image_shape_T measured) {
    const std::size_t size = 2U + (image[0] | (image[1] << 8));
    const std::unique_ptr<byte[]> exact(new byte[size]);
    std::memcpy(exact.get(), image, size);
    image_shape_T shape = measured;
    shape.image = exact.get();
    for (word x : XS) {
        for (word y : YS) {
            putImage(x, y, exact.get(), &shape);
            putImage(x, y, exact.get());
        }
    }
    // Flush against the right edge: the widest line ends in column 639.
    const word width = shape.width;
    if (width >= 1 && width <= MAX_X_LINE) {
        for (word y : YS) putImage(static_cast<word>(MAX_X_LINE - width), y, exact.get(), &shape);
    }
}

void drawAllImages() {
    for (int i = 0; i < MAX_BUFFER; i++) {
        if (!allocateVirtualBuffer(i)) fuzzFailure("no memory for the off-screen image");
    }
    clearDevice(0);
    for (int i = 0; i < MAX_TILE; i++) drawEverywhere(tile_data[i], *tile_shape[i]);
    for (int i = 0; i < MAX_CHARA; i++) drawEverywhere(object_data[i], *object_shape[i]);
}

void loadAs(const program_T& rules) {
    enginePowerOn({});
    program = &rules;
    const run_result_T result = scriptRun([] {
        clearGraphicData();
        loadGraphicData();
    });
    if (result.hung) fuzzFailure("the loader hung");
    if (result.exit_status != -1) {
        // A refused file ends the program with a message, nothing half loaded.
        if (result.output.empty()) fuzzFailure("the loader ended without a message");
        return;
    }
    drawAllImages();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeDataFile("_TAMO.DAT", data, size);
    loadAs(isoview::PROGRAM);
    loadAs(isoedit::PROGRAM);
    resetEngine();
    return 0;
}
