#pragma once
// Banked video output and the off-screen image.
#include "base/types.h"

constexpr word VESA_MODE = 0x101;
constexpr int MAX_X_LINE = 640;
constexpr int MAX_Y_LINE = 480;
constexpr int BUFFER_LINE = 64;
constexpr unsigned BUFFER_LENGTH = 40960U;
constexpr int MAX_BUFFER = 7;
constexpr int MAX_PALETTE = 256;
constexpr int VIRTUAL_LINES = BUFFER_LINE * MAX_BUFFER;  // 448

using TVirtual = byte* [MAX_BUFFER];
extern TVirtual virtual_buffer;

// Pixel (x, y) of the off-screen image: byte (y & 63) * 640 + x of block y >> 6.
inline byte* pixelAddress(int x, int y) {
    return virtual_buffer[y >> 6] + (y & (BUFFER_LINE - 1)) * MAX_X_LINE + x;
}

extern word write_bank;
extern word read_bank;
extern word shift_bank;
extern word CURRENT_BANK;

struct palette_data_T {
    byte _RED;
    byte _GREEN;
    byte _BLUE;
};

void initGraph();
void closeGraph();
void uploadPalette(const palette_data_T* palette);
void setRGB(byte color, byte red, byte green, byte blue);
// The whole off-screen image becomes `fill`; clearDevice and bar go through
// the deferred frame writes while a drawer holds them (frame_writes.h).
void clearDevice(byte fill);
void bar(word x, word y, word x_len, word y_len, byte color);
void flipPage();

// Allocates the seven page-aligned blocks (nullptr entries on failure are the
// caller's to report) and frees them again.
bool allocateVirtualBuffer(int block);
void freeVirtualBuffer();
// Back to power-on values: banks 0, CURRENT_BANK 0, no frame writes deferred
// (tests, between runs).
void resetVideoState();
