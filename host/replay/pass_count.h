#pragma once
// The passes of a program's main loop, counted at the PC's keystroke
// checks: a pass begins at the first keystroke check after the display
// window moved. Every flip moves it, and nothing between the main loop's
// check and the next frame does, so pass n is the check that follows the
// n-th frame of the loop (the frames that isoedit's commands draw inside a
// pass add no check). The headless host counts the same way.
#include "pc/pc.h"

#include <cstdint>

class TPassCount {
public:
    // From the window's moves so far: the next move starts pass 1.
    TPassCount() : m_seen(windowControlCalls()) {}
    // At every keystroke check: true when it is the first of a new pass.
    bool check() {
        if (windowControlCalls() == m_seen) return false;
        m_seen = windowControlCalls();
        m_pass++;
        return true;
    }
    std::uint32_t pass() const { return m_pass; }

private:
    unsigned long m_seen;
    std::uint32_t m_pass = 0;
};
