#include "graphics/graphic_data.h"

#include "graphics/image.h"
#include "graphics/image_format.h"
#include "graphics/image_shape.h"
#include "pc/pc.h"
#include "platform/error.h"
#include "platform/program.h"

#include <cstdio>
#include <memory>
#include <string>

const char* GRAPHIC_DATA_FILE = "_TAMO.DAT";
palette_data_T palette_data[MAX_PALETTE];
byte* tile_data[MAX_TILE];
byte* object_data[MAX_CHARA];
image_shape_T* tile_shape[MAX_TILE];
image_shape_T* object_shape[MAX_CHARA];

static_assert(sizeof(palette_data_T) * MAX_PALETTE == PALETTE_BYTES,
              "the palette is read straight from the file");

namespace {

const char* const LOAD_PLACE = "loadGraphicData";

// One of the two image tables, with what the messages call its images.
struct image_table_T {
    const char* kind;
    byte** images;
    image_shape_T** shapes;
    int count;
};

const image_table_T TILE_TABLE = {"tile image", tile_data, tile_shape, MAX_TILE};
const image_table_T PERSON_TABLE = {"person image", object_data, object_shape, MAX_CHARA};

using file_T = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

std::string imageName(const image_table_T& table, int index) {
    return std::string(table.kind) + " " + std::to_string(index);
}

[[noreturn]] void refuse(const std::string& what) {
    occurError((std::string(GRAPHIC_DATA_FILE) + ": " + what).c_str());
}

// A short read ends isoedit with its run-time error; isoview says where the
// file ended, since going on would draw bytes that were never read.
void readOrFail(std::FILE* file, void* into, std::size_t bytes, const std::string& where) {
    if (std::fread(into, 1, bytes, file) == bytes) return;
    if (program->runtime_errors) runTimeError(RUNTIME_READ_ERROR, LOAD_PLACE);
    refuse("file ends inside " + where);
}

// One record: N, then the stream, kept together in one block as in the
// file, and the image's shape beside it. Both blocks take the program's
// own failure path when memory runs out.
void loadImage(std::FILE* file, const image_table_T& table, int index) {
    const std::string name = imageName(table, index);
    byte length_bytes[IMAGE_LENGTH_BYTES];
    readOrFail(file, length_bytes, IMAGE_LENGTH_BYTES, "the length of " + name);
    const word length = readLe16(length_bytes);
    if (length > LARGEST_STREAM) {
        refuse(name + " is not a valid image: its length " + std::to_string(length) +
               " leaves no room for the length itself");
    }
    const std::string no_memory = std::string(GRAPHIC_DATA_FILE) + ": not enough memory for " + name;
    auto* block =
        static_cast<byte*>(allocateOrFail(length + IMAGE_LENGTH_BYTES, no_memory.c_str(), LOAD_PLACE));
    writeLe16(block, length);
    // The block is not in a table yet: free it before any exit so nothing leaks.
    std::unique_ptr<byte, void (*)(byte*)> guard(block, [](byte* b) { freeBlock(b); });
    readOrFail(file, block + IMAGE_LENGTH_BYTES, length, name);
    const std::string fault = checkImageStream(block + IMAGE_LENGTH_BYTES, length, nullptr);
    if (!fault.empty()) refuse(name + " is not a valid image: " + fault);
    void* shape = allocateOrFail(measureImageShape(block), no_memory.c_str(), LOAD_PLACE);
    table.shapes[index] = keepImageShape(shape);
    table.images[index] = guard.release();
}

void loadTable(std::FILE* file, const image_table_T& table) {
    for (int i = 0; i < table.count; ++i) loadImage(file, table, i);
}

void emptyTable(const image_table_T& table, bool free_images) {
    for (int i = 0; i < table.count; ++i) {
        if (free_images) {
            freeBlock(table.images[i]);
            freeBlock(table.shapes[i]);
        }
        table.images[i] = nullptr;
        table.shapes[i] = nullptr;
    }
}

}  // namespace

// The file's layout is told in graphic_data.h. Every stream is checked
// once here, so drawing can trust it and run without tests: it must reach
// its end mark within its N bytes, and no code or pixel run may reach past
// them; then its shape is measured for the image batch. Both programs open
// the file read-only; it is never written.
void loadGraphicData() {
    file_T file(dosOpenForReading(GRAPHIC_DATA_FILE), &std::fclose);
    if (!file) occurFileNotFound(GRAPHIC_DATA_FILE);
    readOrFail(file.get(), palette_data, PALETTE_BYTES, "the palette");
    loadTable(file.get(), TILE_TABLE);
    loadTable(file.get(), PERSON_TABLE);
    closeDataFile(file.release(), GRAPHIC_DATA_FILE);
}

void clearGraphicData() {
    emptyTable(TILE_TABLE, false);
    emptyTable(PERSON_TABLE, false);
}

void releaseGraphicData() {
    emptyTable(TILE_TABLE, true);
    emptyTable(PERSON_TABLE, true);
}
