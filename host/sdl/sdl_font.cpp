// A font file is read whole into memory as the data files are read: opened
// without waiting, a regular file only, and no bigger than a font is, so a
// pipe or a device under the name can neither hold up nor swamp the window.
#include "host/sdl/sdl_font.h"

#include "pc/pc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr long MAX_FONT_BYTES = 32L * 1024 * 1024;

struct face_T {
    std::vector<unsigned char> bytes;
    TTF_Font* font = nullptr;
    int pixels = 0;
};

bool tried = false;
bool started = false;
face_T faces[2];  // regular, bold

bool readWhole(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* file = dosOpenForReading(path.c_str());
    if (file == nullptr) {
        error = "cannot open " + path + " as a file";
        return false;
    }
    bytes.clear();
    unsigned char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (static_cast<long>(bytes.size()) > MAX_FONT_BYTES) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || bytes.empty() || static_cast<long>(bytes.size()) > MAX_FONT_BYTES) {
        error = path + (failed ? " cannot be read" : bytes.empty() ? " is empty" : " is too big for a font");
        return false;
    }
    return true;
}

bool openFace(face_T& face, const std::string& path, std::string& error) {
    if (!readWhole(path, face.bytes, error)) return false;
    SDL_RWops* memory = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    face.font = memory == nullptr ? nullptr : TTF_OpenFontRW(memory, 1, 16);
    if (face.font == nullptr) {
        error = path + " is no font SDL_ttf can use (" + TTF_GetError() + ")";
        face.bytes.clear();
        return false;
    }
    face.pixels = 16;
    return true;
}

// Both faces, or none: the window's text is all one typeface.
bool openFaces(std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    started = true;
    const char* chosen = std::getenv("ISOWORLD_FONT");
    if (chosen != nullptr && chosen[0] != '\0') {
        if (!openFace(faces[0], chosen, error)) return false;
        TTF_SetFontStyle(faces[0].font, TTF_STYLE_NORMAL);
        return true;
    }
    const std::string folder = fontFolder();
    if (!openFace(faces[0], folder + "/DejaVuSans.ttf", error)) return false;
    std::string no_bold;
    if (!openFace(faces[1], folder + "/DejaVuSans-Bold.ttf", no_bold)) faces[1] = face_T{};
    return true;
}

}  // namespace

TTF_Font* windowFont(int pixels, bool bold, const char* program) {
    if (!tried) {
        tried = true;
        std::string error;
        if (!openFaces(error)) {
            std::fprintf(stderr, "%s: no text in the window, messages go to standard error only: %s\n",
                         program, error.c_str());
            closeWindowFonts();
            tried = true;
        }
    }
    face_T& face = bold && faces[1].font != nullptr ? faces[1] : faces[0];
    if (face.font == nullptr) return nullptr;
    if (face.pixels != pixels && TTF_SetFontSize(face.font, pixels) == 0) face.pixels = pixels;
    // One face for both: bold is drawn by the font engine.
    if (faces[1].font == nullptr) TTF_SetFontStyle(face.font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return face.font;
}

void closeWindowFonts() {
    for (face_T& face : faces) {
        if (face.font != nullptr) TTF_CloseFont(face.font);
        face = face_T{};
    }
    if (started) TTF_Quit();
    started = false;
    tried = false;
}
