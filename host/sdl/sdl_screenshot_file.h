#pragma once
// One screenshot as a file: the 640 x 480 screen as an 8-bit indexed PNG
// whose colour table is the frame's, each six-bit entry widened to eight
// bits as the window shows it.
#include "host/sdl/sdl_frame_slot.h"

#include <ctime>
#include <string>

struct screenshot_result_T {
    bool written = false;
    std::string path;   // written: the file
    std::string error;  // not written: why
};

// "PROGRAM-YYYY-MM-DD-HH-MM-SS.png" for `when` (local time), with "-N"
// before the ending for the N-th shot of the same second (N from 2).
std::string screenshotName(const std::string& program, const std::tm& when, int n);

// Writes the frame into `folder` under the first name of screenshotName's
// that is free, never replacing a file. The picture goes to a hidden
// temporary file first and takes its name only when whole and on disk, so
// a failure leaves no file behind.
screenshot_result_T writeScreenshot(const frame_T& frame, const std::string& folder,
                                    const std::string& program, const std::tm& when);
