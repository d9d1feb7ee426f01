/*
 * Loads colours into the DAC through its ports, each as red, green, blue.
 */
#include "pc/pc.h"
#include "platform/video.h"

void uploadPalette(const palette_data_T* palette) {
    // The DAC moves to the next index after every third data byte, so one index write serves the
    // whole table.
    portOut(DAC_WRITE_INDEX_PORT, 0);
    for (int i = 0; i < MAX_PALETTE; i++) {
        portOut(DAC_DATA_PORT, palette[i]._RED);
        portOut(DAC_DATA_PORT, palette[i]._GREEN);
        portOut(DAC_DATA_PORT, palette[i]._BLUE);
    }
}

void setRGB(byte color, byte red, byte green, byte blue) {
    portOut(DAC_WRITE_INDEX_PORT, color);
    portOut(DAC_DATA_PORT, red);
    portOut(DAC_DATA_PORT, green);
    portOut(DAC_DATA_PORT, blue);
}
