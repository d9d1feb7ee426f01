// libpng reports errors by longjmp: the function that sets the jump point
// holds no C++ object, and everything it needs lives in its caller's frame.
#include "host/sdl/sdl_screenshot_file.h"

#include "host/sdl/sdl_screenshot_place.h"
#include "pc/pc.h"  // expandSixBits only

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int MAX_SAME_SECOND = 1000;  // shots a second before giving up on a name

// What the callbacks need, reached through libpng's error and io pointers. It lives in writePng's
// frame, so it outlasts the jump out of encode.
struct png_job_T {
    const frame_T* frame;
    std::FILE* file;
    char error[200];
};

// libpng requires that an error handler does not return. The message is copied into the job first,
// then the jump lands at the setjmp in encode.
void onPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<png_job_T*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// libpng's own writer says only "Write Error" when a write fails; this one
// passes on the system's reason ("No space left on device").
[[noreturn]] void failWrite(png_structp png) {
    png_error(png, errno != 0 ? std::strerror(errno) : "cannot write the file");
}

void onPngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* job = static_cast<png_job_T*>(png_get_io_ptr(png));
    // Cleared first, so that failWrite cannot report a reason left over from some earlier call.
    errno = 0;
    if (std::fwrite(data, 1, length, job->file) != length) failWrite(png);
}

void onPngFlush(png_structp png) {
    auto* job = static_cast<png_job_T*>(png_get_io_ptr(png));
    errno = 0;
    if (std::fflush(job->file) != 0) failWrite(png);
}

bool encode(png_structp png, png_infop info, png_job_T& job, png_color* colours) {
    // Gives 0 when the jump point is set; a libpng error in any call below comes back here with 1,
    // and encode returns false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &job, onPngWrite, onPngFlush);
    png_set_IHDR(png, info, SCREEN_WIDTH, SCREEN_HEIGHT, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int i = 0; i < 256; i++) {
        // Three bytes an entry, red, green and blue: colour 5 lies at bytes 15 to 17. The table's
        // six-bit values are widened to the eight bits PNG wants.
        const byte* entry = job.frame->colours + 3 * i;
        colours[i] = {expandSixBits(entry[0]), expandSixBits(entry[1]), expandSixBits(entry[2])};
    }
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    for (int y = 0; y < SCREEN_HEIGHT; y++) png_write_row(png, job.frame->pixels + y * SCREEN_WIDTH);
    png_write_end(png, nullptr);
    return true;
}

// The PNG into an open file; the reason in `error` when it fails.
bool writePng(const frame_T& frame, std::FILE* file, std::string& error) {
    png_job_T job = {&frame, file, ""};
    png_color colours[256];
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, onPngError, onPngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written = info != nullptr && encode(png, info, job, colours);
    // Reached on success and failure alike, since encode returns either way; libpng accepts null
    // pointers here when creation failed.
    png_destroy_write_struct(&png, &info);
    if (!written) error = job.error[0] != '\0' ? job.error : "out of memory";
    return written;
}

}  // namespace

// The first shot of a second has no number; n = 2 puts "-2" before ".png".
std::string screenshotName(const std::string& program, const std::tm& when, int n) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &when);
    const std::string count = n > 1 ? "-" + std::to_string(n) : "";
    return program + "-" + stamp + count + ".png";
}

// The picture is written in full under a temporary name in the folder and only then given its
// final one, so a failed write leaves no partial picture under a screenshot's name.
screenshot_result_T writeScreenshot(const frame_T& frame, const std::string& folder,
                                    const std::string& program, const std::tm& when) {
    screenshot_result_T result;
    std::string temporary;
    std::FILE* file = createTemporary(folder, screenshotName(program, when, 1), temporary, result.error);
    if (file == nullptr) return result;
    const bool written = writePng(frame, file, result.error);
    // Called after a failed write too, and its own failure also counts: either way the temporary
    // file is removed.
    if (!finishTemporary(file, written, result.error)) {
        removeFile(temporary);
        return result;
    }
    // Only a name already taken leads to the next number; any other failure ends the search at
    // once, since another name would not help.
    for (int n = 1; n <= MAX_SAME_SECOND; n++) {
        const std::string path = folder + FOLDER_SEPARATOR + screenshotName(program, when, n);
        bool taken = false;
        if (nameWithoutReplacing(temporary, path, taken, result.error)) {
            result.written = true;
            result.path = path;
            return result;
        }
        if (!taken) break;
    }
    removeFile(temporary);
    return result;
}
